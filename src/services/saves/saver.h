#pragma once

#include <map>
#include <memory>

#include "engine/scene/injected.h"
#include "services/saves/save_injector.h"
#include "services/saves/save_model.h"
#include "services/saves/save_versions.h"
#include "services/saves/saveable.h"

namespace Kestrova::Vortane::Services {

/// Runs the registered components through a save in both directions.
class ISaver {
public:
    virtual ~ISaver() = default;
    virtual void LoadFromSave(const SaveData& saveData) = 0;
    /// A save of every registered component's record, in registration order, with a header of now.
    virtual std::shared_ptr<SaveData> CreateSave() = 0;
};

/// A component that fails to take its section is logged, starts from its initial data, and until the end of the run
/// its stored section is written back as it was read, so that no save loses it; the later components load as usual.
class Saver final : public ISaver {
public:
    static void Describe(Engine::TypeBuilder<Saver>& type) {
        type.Inject(&Saver::saveablesRegistry).Inject(&Saver::saveInjector).Inject(&Saver::serialization);
    }

    void LoadFromSave(const SaveData& saveData) override;
    std::shared_ptr<SaveData> CreateSave() override;

private:
    Engine::Injected<ISaveablesRegistry> saveablesRegistry;
    Engine::Injected<ISaveInjector> saveInjector;
    Engine::Injected<const Serialization> serialization;
    /// The stored records of components that could not take them.
    std::map<const ISaveable*, std::shared_ptr<ISaveComponent>> keptRecords;
};

}  // namespace Kestrova::Vortane::Services
