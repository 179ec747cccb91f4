#pragma once

#include <memory>
#include <span>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/log.h"
#include "services/saves/saveable.h"

namespace Kestrova::Vortane::Services {

class SaveSections;

namespace Detail {
/// The class of a component, for messages.
std::string DescribeSaveable(const ISaveable& saveable);
}  // namespace Detail

/// Takes a component's record and gives a record back to its component, for one record class.
class SaveComponentInjector {
public:
    virtual ~SaveComponentInjector() = default;
    virtual bool CanWorkWith(ISaveable& saveable) const = 0;
    /// Whether the component took the record; an error of its Deserialize is logged and gives false.
    virtual bool TryInject(const ISaveComponent& record, ISaveable& saveable, Engine::UtcTime lastSaveTime) const = 0;
    /// The first record of this class, or null.
    virtual const ISaveComponent* GetSaveToInject(std::span<const std::shared_ptr<ISaveComponent>> records) const = 0;
    virtual std::shared_ptr<ISaveComponent> ExtractSave(ISaveable& saveable) const = 0;
    virtual std::type_index GetRecordClass() const = 0;
};

template <class T>
class SaveComponentInjectorOf final : public SaveComponentInjector {
public:
    bool CanWorkWith(ISaveable& saveable) const override { return dynamic_cast<ISaveableOf<T>*>(&saveable) != nullptr; }

    bool TryInject(const ISaveComponent& record, ISaveable& saveable, Engine::UtcTime lastSaveTime) const override {
        const T* typed = dynamic_cast<const T*>(&record);
        auto* component = dynamic_cast<ISaveableOf<T>*>(&saveable);
        if (typed == nullptr || component == nullptr) {
            return false;
        }
        try {
            component->Deserialize(*typed, lastSaveTime);
            return true;
        } catch (const std::exception& error) {
            Engine::Log::Error("Error during deserializing: {0}", error.what());
            return false;
        }
    }

    const ISaveComponent* GetSaveToInject(std::span<const std::shared_ptr<ISaveComponent>> records) const override {
        for (const auto& record : records) {
            if (dynamic_cast<const T*>(record.get()) != nullptr) {
                return record.get();
            }
        }
        return nullptr;
    }

    std::shared_ptr<ISaveComponent> ExtractSave(ISaveable& saveable) const override {
        auto* component = dynamic_cast<ISaveableOf<T>*>(&saveable);
        if (component == nullptr) {
            throw Engine::Error(Engine::Format("{0} is not IPersistent<{1}>", Detail::DescribeSaveable(saveable),
                                               Engine::TypeName<T>()));
        }
        return component->Serialize();
    }

    std::type_index GetRecordClass() const override { return typeid(T); }
};

/// Hands records to components and takes them back, through one injector per record class of the sections.
class ISaveInjector {
public:
    virtual ~ISaveInjector() = default;
    /// Whether the component took its data: its section's record, or its initial data when the save has no section
    /// for it.
    virtual bool TryInjectSaves(std::span<const std::shared_ptr<ISaveComponent>> records, ISaveable& saveable,
                                Engine::UtcTime lastSaveTime) const = 0;
    virtual std::shared_ptr<ISaveComponent> GetSave(ISaveable& saveable) const = 0;
    /// The record of the component's section among the records, or null, also when it has no injector.
    virtual const ISaveComponent* FindSave(std::span<const std::shared_ptr<ISaveComponent>> records,
                                           ISaveable& saveable) const = 0;
};

class SaveInjector final : public ISaveInjector {
public:
    /// Makes an injector for every section's record class, once, before anything is loaded or saved, and logs them.
    void AutoRegisterSaves(const SaveSections& sections);
    template <class T>
    void RegisterSave() {
        Add(std::make_unique<SaveComponentInjectorOf<T>>(), Engine::TypeName<T>());
    }

    bool TryInjectSaves(std::span<const std::shared_ptr<ISaveComponent>> records, ISaveable& saveable,
                        Engine::UtcTime lastSaveTime) const override;
    std::shared_ptr<ISaveComponent> GetSave(ISaveable& saveable) const override;
    const ISaveComponent* FindSave(std::span<const std::shared_ptr<ISaveComponent>> records,
                                   ISaveable& saveable) const override;

private:
    /// False, with the error logged, for a second injector of one record class.
    bool Add(std::unique_ptr<SaveComponentInjector> injector, std::string_view recordClass);
    const SaveComponentInjector& Find(ISaveable& saveable) const;

    std::vector<std::unique_ptr<SaveComponentInjector>> injectors;
};

}  // namespace Kestrova::Vortane::Services
