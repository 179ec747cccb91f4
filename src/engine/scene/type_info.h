#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/type_name.h"

namespace Engine {

class Component;
class Asset;
class DataNode;
class Json;
class LoadContext;
class CloneContext;
class WriteContext;
class TypeInfo;

/// A value handed to a method that is called by name: from a button, an animation event or a listener list.
using MethodArgument = std::variant<std::monostate, bool, int, float, std::string>;

/// How one described field is read from data, copied into a clone and written into a dump. The object pointer is
/// the address of the type that described the field.
class FieldAccess {
public:
    virtual ~FieldAccess() = default;
    virtual void Read(void* object, const DataNode& node, LoadContext& context) const = 0;
    virtual void Copy(void* target, const void* source, CloneContext& context) const = 0;
    virtual Json Write(const void* object, WriteContext& context) const = 0;
};

/// What a description says of a field or a method for the tools that show it, such as the ends of a slider. The game
/// itself never reads it.
using Marks = std::vector<std::any>;

/// The first mark of type M, or null.
template <class M>
const M* FindMark(const Marks& marks) {
    for (const std::any& mark : marks) {
        if (const M* found = std::any_cast<M>(&mark)) {
            return found;
        }
    }
    return nullptr;
}

struct FieldInfo {
    std::string name;
    std::unique_ptr<FieldAccess> access;
    Marks marks;
};

/// Something the container resolves, by its contract's type and an optional id.
struct TypeKey {
    const void* tag = nullptr;
    std::string_view name;
    friend bool operator==(TypeKey a, TypeKey b) { return a.tag == b.tag; }
};

template <class T>
TypeKey KeyOf() {
    static constexpr char tag = 0;
    return {&tag, TypeName<T>()};
}

/// Where injected members get their services from; the container implements it.
class InjectionSource {
public:
    virtual ~InjectionSource() = default;
    /// The service bound to `key` (and `id`, when not empty), as a pointer to the contract's type. Without a binding
    /// an optional request gives null and any other throws, naming the type and `requester`.
    virtual void* Resolve(TypeKey key, std::string_view id, bool optional, std::string_view requester) = 0;
};

struct InjectionInfo {
    /// Fills the member of `object` from the source.
    void (*inject)(void* object, const InjectionInfo& self, InjectionSource& source, std::string_view requester);
    /// The member pointer, kept as bytes so that one function serves every member of a kind.
    std::vector<char> member;
    /// Names one of several bindings of the same contract; empty for the plain one.
    std::string id;
};

struct MethodInfo {
    std::string name;
    /// Calls the method on `object`; throws Error when the argument does not fit its parameter.
    void (*invoke)(void* object, const MethodInfo& self, const MethodArgument& argument);
    std::vector<char> method;
    Marks marks;

    void Invoke(void* object, const MethodArgument& argument) const { invoke(object, *this, argument); }
};

enum class TypeKind : std::uint8_t { Record, Component, Asset, Plain };

/// What a type says once about itself: its fields, the services it needs and the methods that may be called by
/// name. Loading, cloning, injection, dumps, the content check and calls by name all read this.
class TypeInfo {
public:
    TypeInfo(std::string_view qualifiedName, TypeKind typeKind) : name(qualifiedName), kind(typeKind) {}
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    std::string_view GetName() const { return name; }
    std::string_view GetShortName() const { return ShortTypeName(name); }
    TypeKind GetKind() const { return kind; }
    const TypeInfo* GetBase() const { return base; }
    /// Whether this is `other` or derives from it through described bases.
    bool IsA(const TypeInfo& other) const;

    std::span<const FieldInfo> GetOwnFields() const { return fields; }
    /// What the description says of the type itself, for the tools that show it; the bases' marks are their own.
    const Marks& GetMarks() const { return marks; }
    /// Visits the fields of the bases first, then this type's own, each with the address it works on.
    template <class Visit>
    void ForEachField(void* object, Visit&& visit) const;
    template <class Visit>
    void ForEachField(const void* object, Visit&& visit) const;
    /// The field of this name here or in a base, or null.
    const FieldInfo* FindField(std::string_view fieldName) const;
    /// Copies every described field, the bases' first, from `source` to `target` of this type.
    void CopyFields(void* target, const void* source, CloneContext& context) const;
    /// Every field name, the bases' first, for messages that list what is allowed.
    std::vector<std::string> GetFieldNames() const;

    /// The method of this name here or in a base, with the address to call it on; null when there is none.
    const MethodInfo* FindMethod(std::string_view methodName, void*& object) const;
    bool HasMethod(std::string_view methodName) const;

    /// Fills every injected member, the bases' first.
    void Inject(void* object, InjectionSource& source) const;
    bool HasInjections() const;

    /// A new instance with its defaults, for components and assets.
    std::unique_ptr<Component> NewComponent() const;
    std::unique_ptr<Asset> NewAsset() const;
    /// The address of the described type within a component or an asset of this type.
    void* FromComponent(Component& component) const { return fromComponent(&component); }
    void* FromAsset(Asset& asset) const { return fromAsset(&asset); }

    /// Per-frame callbacks that this type was seen not to override, as bits; the world skips them from then on.
    bool SkipsPhase(int phase) const { return (skippedPhases & (1U << phase)) != 0; }
    void MarkPhaseSkipped(int phase) const { skippedPhases |= static_cast<std::uint8_t>(1U << phase); }

private:
    template <class>
    friend class TypeBuilder;
    template <class>
    friend struct TypeInfoFactory;
    template <class>
    friend struct TypeVariantFactory;

    std::string name;
    TypeKind kind;
    const TypeInfo* base = nullptr;
    void* (*toBase)(void*) = nullptr;
    std::vector<FieldInfo> fields;
    std::vector<InjectionInfo> injections;
    std::vector<MethodInfo> methods;
    Marks marks;
    std::unique_ptr<Component> (*newComponent)() = nullptr;
    std::unique_ptr<Asset> (*newAsset)() = nullptr;
    void* (*fromComponent)(Component*) = nullptr;
    void* (*fromAsset)(Asset*) = nullptr;
    mutable std::uint8_t skippedPhases = 0;
};

template <class Visit>
void TypeInfo::ForEachField(void* object, Visit&& visit) const {
    if (base != nullptr) {
        base->ForEachField(toBase(object), visit);
    }
    for (const FieldInfo& field : fields) {
        visit(field, object);
    }
}

template <class Visit>
void TypeInfo::ForEachField(const void* object, Visit&& visit) const {
    if (base != nullptr) {
        base->ForEachField(static_cast<const void*>(toBase(const_cast<void*>(object))), visit);
    }
    for (const FieldInfo& field : fields) {
        visit(field, object);
    }
}

/// The description of T, made on first use, once for the whole process (see type_builder.h).
template <class T>
const TypeInfo& TypeOf();

namespace Detail {
/// Keeps a description for the rest of the process; descriptions never move once made.
TypeInfo& KeepTypeInfo(std::unique_ptr<TypeInfo> info);
[[noreturn]] void ThrowArgumentMismatch(std::string_view type, std::string_view parameter);
[[noreturn]] void ThrowMarkWithoutMember(std::string_view type);
}  // namespace Detail

}  // namespace Engine
