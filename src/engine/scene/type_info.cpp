/*
 * Answers questions about a described type by walking its chain of bases: type tests, lookups by
 * name, field copying and injection. Each description lists only its own members, so a step to a
 * base also converts the object's address with toBase. Lookups try the type itself before its
 * bases, while copying, injecting and listing names start with the bases.
 */
#include "engine/scene/type_info.h"

#include <deque>
#include <mutex>

#include "engine/core/errors.h"
#include "engine/core/text.h"
#include "engine/scene/asset.h"
#include "engine/scene/component.h"

namespace Engine {

std::unique_ptr<Component> TypeInfo::NewComponent() const {
    return newComponent ? newComponent() : nullptr;
}

std::unique_ptr<Asset> TypeInfo::NewAsset() const {
    return newAsset ? newAsset() : nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
    for (const TypeInfo* at = this; at != nullptr; at = at->base) {
        // Types are compared by address. A variant takes over its class's base, not the class
        // itself, so it does not count as that class here.
        if (at == &other) {
            return true;
        }
    }
    return false;
}

// A field hides one of the same name in a base. Its access works on the address of the type that
// described it, which the caller has to find.
const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const TypeInfo* at = this; at != nullptr; at = at->base) {
        for (const FieldInfo& field : at->fields) {
            if (field.name == fieldName) {
                return &field;
            }
        }
    }
    return nullptr;
}

void TypeInfo::CopyFields(void* target, const void* source, CloneContext& context) const {
    if (base != nullptr) {
        // The cast only serves toBase, which takes a mutable pointer; the source is still copied
        // from as const.
        base->CopyFields(toBase(target), toBase(const_cast<void*>(source)), context);
    }
    for (const FieldInfo& field : fields) {
        field.access->Copy(target, source, context);
    }
}

std::vector<std::string> TypeInfo::GetFieldNames() const {
    std::vector<std::string> names = base != nullptr ? base->GetFieldNames() : std::vector<std::string>{};
    for (const FieldInfo& field : fields) {
        names.push_back(field.name);
    }
    return names;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName, void*& object) const {
    for (const MethodInfo& method : methods) {
        if (method.name == methodName) {
            return &method;
        }
    }
    if (base == nullptr) {
        return nullptr;
    }
    // HasMethod passes null to ask by name alone, so null must not reach toBase.
    void* baseObject = object != nullptr ? toBase(object) : nullptr;
    const MethodInfo* found = base->FindMethod(methodName, baseObject);
    if (found != nullptr) {
        // Written only on success. If the method is two bases up, the inner call has already moved
        // baseObject there, and this passes that address out.
        object = baseObject;
    }
    return found;
}

bool TypeInfo::HasMethod(std::string_view methodName) const {
    void* none = nullptr;
    return FindMethod(methodName, none) != nullptr;
}

void TypeInfo::Inject(void* object, InjectionSource& source) const {
    if (base != nullptr) {
        base->Inject(toBase(object), source);
    }
    for (const InjectionInfo& injection : injections) {
        // The requester is the type that described the member, so a base's missing binding is
        // reported under the base's name.
        injection.inject(object, injection, source, GetShortName());
    }
}

bool TypeInfo::HasInjections() const {
    return !injections.empty() || (base != nullptr && base->HasInjections());
}

namespace Detail {

TypeInfo& KeepTypeInfo(std::unique_ptr<TypeInfo> info) {
    // Descriptions are made on first use from any thread, and live until the process ends.
    static std::mutex mutex;
    // Holding pointers keeps each description in place as the deque grows, so references handed
    // out earlier stay valid.
    static std::deque<std::unique_ptr<TypeInfo>> kept;
    const std::scoped_lock lock(mutex);
    return *kept.emplace_back(std::move(info));
}

void ThrowNotInjected(std::string_view type) {
    throw Error(
        Format("A {0} was used that was never injected: bind it in an installer, or describe the member "
               "with Inject.",
               ShortTypeName(type)));
}

void ThrowArgumentMismatch(std::string_view method, std::string_view parameter) {
    throw Error(Format("The method {0} takes a {1}, and the argument given does not fit it.", method, parameter));
}

void ThrowMarkWithoutMember(std::string_view type) {
    throw Error(Format("The description of {0} marks nothing: call Mark() after the Field() or Method() that it marks.",
                       ShortTypeName(type)));
}

}  // namespace Detail
}  // namespace Engine
