#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/scene/type_builder.h"
#include "services/saves/save_injector.h"
#include "services/saves/save_model.h"

namespace Kestrova::Vortane::Services {

/// The record classes that a save may hold, by section name, and the subtypes that a record's member may hold in
/// place of its declared class. Each folder adds its own in one function that the application calls; the list is
/// complete before the first save is read, and only read from then on, also from the packing thread.
class SaveSections {
public:
    struct Section {
        std::string name;
        std::type_index recordClass;
        const Engine::TypeInfo* type;
        std::shared_ptr<ISaveComponent> (*make)();
        /// The address of the described record within an ISaveComponent of this class.
        void* (*described)(ISaveComponent&);
        std::unique_ptr<SaveComponentInjector> (*makeInjector)();
    };

    struct Subtype {
        /// The text of "$type": the class's full name, a comma, a blank and the name of its code library.
        std::string name;
        std::type_index base;
        std::type_index subtype;
        const Engine::TypeInfo* type;
        /// A new instance, as a pointer to the base held in a shared pointer to void.
        std::shared_ptr<void> (*make)();
        /// The address of the described subtype, from a pointer to the base.
        void* (*described)(void* base);
    };

    /// Where two record classes have one section name, the one added later takes the name.
    template <class R>
        requires std::derived_from<R, ISaveComponent>
    SaveSections& Add() {
        AddSection({std::string(R::SectionName), std::type_index(typeid(R)), &Engine::TypeOf<R>(),
                    []() -> std::shared_ptr<ISaveComponent> { return std::make_shared<R>(); },
                    [](ISaveComponent& record) -> void* { return &static_cast<R&>(record); },
                    []() -> std::unique_ptr<SaveComponentInjector> {
                        return std::make_unique<SaveComponentInjectorOf<R>>();
                    }});
        return *this;
    }

    /// A class that a member declared as `std::shared_ptr<Base>` may hold; "$type" names it.
    template <class Base, class Derived>
        requires std::derived_from<Derived, Base> && std::is_polymorphic_v<Base>
    SaveSections& AddSubtype() {
        subtypes.push_back(
            {std::string(Engine::TypeName<Derived>()) + ", Vortane", std::type_index(typeid(Base)),
             std::type_index(typeid(Derived)), &Engine::TypeOf<Derived>(),
             []() -> std::shared_ptr<void> { return std::static_pointer_cast<Base>(std::make_shared<Derived>()); },
             [](void* base) -> void* { return static_cast<Derived*>(static_cast<Base*>(base)); }});
        return *this;
    }

    const std::vector<Section>& GetSections() const { return sections; }
    const Section* FindSection(std::string_view name) const;
    const Section* FindSection(std::type_index recordClass) const;
    /// Only a subtype added for this very base.
    const Subtype* FindSubtype(std::type_index base, std::string_view name) const;
    const Subtype* FindSubtype(std::type_index base, std::type_index subtype) const;

private:
    void AddSection(Section section);

    std::vector<Section> sections;
    std::vector<Subtype> subtypes;
};

/// Reads stored records: unknown members are skipped, nulls keep the defaults, and "$type" may name only a subtype
/// added for the member's declared class.
class SaveReadContext final : public Engine::LoadContext {
public:
    explicit SaveReadContext(const SaveSections& sections) : sections(sections) {}

    Engine::ReferenceTarget FindReference(const Engine::DataNode& node) override;
    const Engine::TypeInfo& FindType(const Engine::DataNode& node, std::string_view name) override;
    std::shared_ptr<const Engine::Asset> LoadAsset(const Engine::DataNode& node, const Engine::TypeInfo&) override;
    bool IsTolerant() const override { return true; }

    const SaveSections& GetSections() const { return sections; }

private:
    const SaveSections& sections;
};

/// Writes records without their null fields.
class SaveWriteContext final : public Engine::WriteContext {
public:
    explicit SaveWriteContext(const SaveSections& sections) : sections(sections) {}

    std::string Describe(const Engine::Referable*) override { return {}; }
    bool LeavesOutNulls() const override { return true; }

    const SaveSections& GetSections() const { return sections; }

private:
    const SaveSections& sections;
};

namespace Detail {
void* ReadSubtype(const Engine::DataNode& node, std::type_index base, std::string_view baseName,
                  Engine::LoadContext& context, std::shared_ptr<void>& made);
Engine::Json WriteSubtype(void* object, std::type_index base, std::type_index subtype, std::string_view baseName,
                          Engine::WriteContext& context);
}  // namespace Detail

}  // namespace Kestrova::Vortane::Services

/// A record member that holds a subtype of its declared class: written with "$type" first when the class differs.
template <class T>
    requires(std::is_polymorphic_v<T> && !std::derived_from<T, Engine::Asset> &&
             !std::derived_from<T, Engine::Component>)
struct Engine::FieldTraits<std::shared_ptr<T>> {
    static void Read(const DataNode& node, std::shared_ptr<T>& value, LoadContext& context) {
        if (node.GetJson().IsNull()) {
            value.reset();
            return;
        }
        std::shared_ptr<void> made;
        void* described =
            Kestrova::Vortane::Services::Detail::ReadSubtype(node, typeid(T), TypeName<T>(), context, made);
        if (described == nullptr) {
            if constexpr (std::is_abstract_v<T>) {
                node.Fail("Name the class of this {0} in \"$type\".", ShortTypeName(TypeName<T>()));
            } else {
                made = std::make_shared<T>();
                Engine::Detail::ReadRecord(TypeOf<T>(), made.get(), node, context);
            }
        }
        value = std::static_pointer_cast<T>(made);
    }
    static void Copy(std::shared_ptr<T>& target, const std::shared_ptr<T>& source, CloneContext&) { target = source; }
    static Json Write(const std::shared_ptr<T>& value, WriteContext& context) {
        if (!value) {
            return {};
        }
        const T& held = *value;
        if (typeid(held) == typeid(T)) {
            return Engine::Detail::WriteRecord(TypeOf<T>(), value.get(), context);
        }
        return Kestrova::Vortane::Services::Detail::WriteSubtype(value.get(), typeid(T), typeid(held), TypeName<T>(),
                                                                 context);
    }
};
