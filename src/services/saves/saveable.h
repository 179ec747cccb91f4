#pragma once

#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/json.h"
#include "engine/inject/contracts.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "services/saves/save_model.h"

namespace Kestrova::Vortane::Services {

/// Asks for the whole save to be written at the next late update.
class ISaveScheduler {
public:
    virtual ~ISaveScheduler() = default;
    virtual void ScheduleSave() = 0;
};

/// A service whose state survives a restart in one section of the save.
class ISaveable {
public:
    virtual ~ISaveable() = default;
    /// Start from initial data.
    virtual void PrepareInitial() = 0;
    /// After every component has its data; `timeSinceSave` is the time since the applied save was written.
    virtual void OnPostLoad(std::chrono::milliseconds timeSinceSave, Engine::UtcTime utcNow) = 0;
};

/// A saveable whose section holds records of class T.
template <class T>
class ISaveableOf : public virtual ISaveable {
public:
    /// A new record of the current state. It is converted on a pool thread later, so nobody keeps or changes it.
    virtual std::shared_ptr<T> Serialize() = 0;
    /// Replaces the state with the record's.
    virtual void Deserialize(const T& save, Engine::UtcTime lastSaveTime) = 0;
};

/// The saveables in the order in which they registered: the order of the sections written and of the data handed
/// out.
class ISaveablesRegistry {
public:
    virtual ~ISaveablesRegistry() = default;
    virtual const std::vector<ISaveable*>& GetSaveables() const = 0;
    virtual void Register(ISaveable& saveable) = 0;
};

class SaveablesRegistry final : public ISaveablesRegistry {
public:
    const std::vector<ISaveable*>& GetSaveables() const override { return saveables; }
    void Register(ISaveable& saveable) override { saveables.push_back(&saveable); }

private:
    std::vector<ISaveable*> saveables;
};

/// A service that keeps its state in the save as records of class T. It registers when the container initialises
/// it; a subclass supplies Serialize and Deserialize, describes its base with `.Base<SaveableComponent<T>>()`, and
/// calls ScheduleSave after every change that should survive a restart.
template <class T>
class SaveableComponent : public ISaveableOf<T>, public Engine::IInitializable {
public:
    static void Describe(Engine::TypeBuilder<SaveableComponent>& type) {
        type.Inject(&SaveableComponent::saveScheduler).Inject(&SaveableComponent::saveablesRegistry);
    }

    /// Subclasses that override it call it.
    void Initialize() override { saveablesRegistry->Register(*this); }
    void OnPostLoad(std::chrono::milliseconds, Engine::UtcTime) override {}
    void PrepareInitial() final { this->Deserialize(*PrepareInitialSave(), Engine::UtcNow()); }

protected:
    /// The record of a first start.
    virtual std::shared_ptr<T> PrepareInitialSave() { return std::make_shared<T>(); }
    void ScheduleSave() { saveScheduler->ScheduleSave(); }

private:
    Engine::Injected<ISaveScheduler> saveScheduler;
    Engine::Injected<ISaveablesRegistry> saveablesRegistry;
};

}  // namespace Kestrova::Vortane::Services
