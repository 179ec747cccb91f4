#pragma once

#include <cstring>
#include <deque>
#include <mutex>

#include "engine/scene/asset.h"
#include "engine/scene/field_traits.h"

namespace Engine {

template <class T>
const TypeInfo& TypeOf();

namespace Detail {

template <class Member>
std::vector<char> MemberBytes(Member member) {
    std::vector<char> bytes(sizeof(Member));
    std::memcpy(bytes.data(), &member, sizeof(Member));
    return bytes;
}

template <class Member>
Member MemberFromBytes(const void* bytes) {
    Member member;
    std::memcpy(&member, bytes, sizeof(Member));
    return member;
}

template <class T, class F>
class MemberAccess final : public FieldAccess {
public:
    explicit MemberAccess(F T::* pointer) : member(pointer) {}

    void Read(void* object, const DataNode& node, LoadContext& context) const override {
        FieldTraits<F>::Read(node, static_cast<T*>(object)->*member, context);
    }
    void Copy(void* target, const void* source, CloneContext& context) const override {
        FieldTraits<F>::Copy(static_cast<T*>(target)->*member, static_cast<const T*>(source)->*member, context);
    }
    Json Write(const void* object, WriteContext& context) const override {
        return FieldTraits<F>::Write(static_cast<const T*>(object)->*member, context);
    }

private:
    F T::* member;
};

template <class Argument>
Argument ConvertArgument(const MethodArgument& argument, std::string_view method) {
    using Plain = std::remove_cvref_t<Argument>;
    if (const Plain* value = std::get_if<Plain>(&argument)) {
        return *value;
    }
    if constexpr (std::is_same_v<Plain, float>) {
        if (const int* whole = std::get_if<int>(&argument)) {
            return static_cast<float>(*whole);
        }
    }
    ThrowArgumentMismatch(method, TypeName<Plain>());
}

}  // namespace Detail

/// Says what a type has and needs, once, in its static `Describe(TypeBuilder<T>&)`.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& described) : info(described) {}

    /// A described base whose fields, injections and methods this type shares. Without it a component's base is
    /// the plain Component.
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::derived_from<T, B> && !std::same_as<T, B>);
        info.base = &TypeOf<B>();
        info.toBase = [](void* object) -> void* { return static_cast<B*>(static_cast<T*>(object)); };
        last = Last::None;
        return *this;
    }

    /// A value that data sets, clones copy and dumps show.
    template <class F, class C>
    TypeBuilder& Field(std::string_view name, F C::* member) {
        info.fields.push_back({std::string(name), std::make_unique<Detail::MemberAccess<T, F>>(member), {}});
        last = Last::Field;
        return *this;
    }

    /// A member that the container fills: an `Injected<Service>` or anything with the same `InjectFrom`. An id
    /// picks one of several bindings of the same contract.
    template <class M, class C>
    TypeBuilder& Inject(M C::* member, std::string_view id = {}) {
        info.injections.push_back(
            {[](void* object, const InjectionInfo& self, InjectionSource& source, std::string_view requester) {
                 const auto pointer = Detail::MemberFromBytes<M T::*>(self.member.data());
                 (static_cast<T*>(object)->*pointer).InjectFrom(source, self.id, requester);
             },
             Detail::MemberBytes(static_cast<M T::*>(member)), std::string(id)});
        last = Last::None;
        return *this;
    }

    /// A method that can be called by name, with no parameter or one of a bool, an int, a float or a text. What
    /// it returns (a coroutine's handle, say) is dropped.
    template <class C, class R, class... A>
    TypeBuilder& Method(std::string_view name, R (C::*method)(A...)) {
        static_assert(sizeof...(A) <= 1, "A method called by name takes at most one parameter.");
        using Pointer = R (T::*)(A...);
        info.methods.push_back({std::string(name),
                                [](void* object, const MethodInfo& self, const MethodArgument& argument) {
                                    const auto pointer = Detail::MemberFromBytes<Pointer>(self.method.data());
                                    T& target = *static_cast<T*>(object);
                                    if constexpr (sizeof...(A) == 0) {
                                        (void)argument;
                                        (target.*pointer)();
                                    } else {
                                        (target.*pointer)(Detail::ConvertArgument<A...>(argument, self.name));
                                    }
                                },
                                Detail::MemberBytes(static_cast<Pointer>(method)),
                                {}});
        last = Last::Method;
        return *this;
    }

    /// Marks the field or method described just before, for the tools that show it; nothing else reads it.
    template <class M>
    TypeBuilder& Mark(M mark) {
        if (last == Last::None) {
            Detail::ThrowMarkWithoutMember(info.GetName());
        }
        (last == Last::Field ? info.fields.back().marks : info.methods.back().marks).emplace_back(std::move(mark));
        return *this;
    }

    /// Marks the type itself, for the tools that show it; nothing else reads it. A Mark() right after it marks
    /// nothing.
    template <class M>
    TypeBuilder& MarkType(M mark) {
        info.marks.emplace_back(std::move(mark));
        last = Last::None;
        return *this;
    }

private:
    enum class Last : std::uint8_t { None, Field, Method };

    TypeInfo& info;
    Last last = Last::None;
};

/// Builds the description of T on first use.
template <class T>
struct TypeInfoFactory {
    static TypeInfo& Build() {
        constexpr TypeKind kind = std::derived_from<T, Component> ? TypeKind::Component
                                  : std::derived_from<T, Asset>   ? TypeKind::Asset
                                  : std::is_aggregate_v<T>        ? TypeKind::Record
                                                                  : TypeKind::Plain;
        TypeInfo& info = Detail::KeepTypeInfo(std::make_unique<TypeInfo>(TypeName<T>(), kind));
        if constexpr (kind == TypeKind::Component) {
            if constexpr (!std::same_as<T, Component>) {
                info.base = &TypeOf<Component>();
                info.toBase = [](void* object) -> void* { return static_cast<Component*>(static_cast<T*>(object)); };
            }
            if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
                info.newComponent = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
            }
            info.fromComponent = [](Component* component) -> void* { return static_cast<T*>(component); };
        } else if constexpr (kind == TypeKind::Asset) {
            if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
                info.newAsset = []() -> std::unique_ptr<Asset> { return std::make_unique<T>(); };
            }
            info.fromAsset = [](Asset* asset) -> void* { return static_cast<T*>(asset); };
        }
        if constexpr (requires(TypeBuilder<T>& builder) { T::Describe(builder); }) {
            TypeBuilder<T> builder(info);
            T::Describe(builder);
        }
        return info;
    }
};

/// The description of T, made once for the whole process.
template <class T>
const TypeInfo& TypeOf() {
    static const TypeInfo& info = TypeInfoFactory<T>::Build();
    return info;
}

/// Builds a variant of the component class T: see DescribeVariant.
template <class T>
struct TypeVariantFactory {
    static const TypeInfo& Build(std::string_view qualifiedName, std::unique_ptr<Component> (*make)(),
                                 void (*describe)(TypeBuilder<T>&)) {
        static_assert(std::derived_from<T, Component>, "Only a component class has variants.");
        const TypeInfo& implementation = TypeOf<T>();
        TypeInfo& info = Detail::KeepTypeInfo(std::make_unique<TypeInfo>(qualifiedName, TypeKind::Component));
        info.base = implementation.base;
        info.toBase = implementation.toBase;
        info.injections = implementation.injections;
        info.methods = implementation.methods;
        info.marks = implementation.marks;
        info.newComponent = make;
        info.fromComponent = implementation.fromComponent;
        TypeBuilder<T> builder(info);
        describe(builder);
        return info;
    }
};

/// A type of its own name over the component class T, for classes that differ only in data: one class and a table,
/// each row still known by its name. `make` gives a T that holds its row; `describe` gives the row's own fields, in
/// place of T's, over T's described base, injections and methods. Made anew on every call: call it once per row.
template <class T>
const TypeInfo& DescribeVariant(std::string_view qualifiedName, std::unique_ptr<Component> (*make)(),
                                void (*describe)(TypeBuilder<T>&)) {
    return TypeVariantFactory<T>::Build(qualifiedName, make, describe);
}

}  // namespace Engine
