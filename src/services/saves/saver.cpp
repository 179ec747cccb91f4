/*
 * Hands a loaded save to the registered components and gathers their records into a new one.
 * LoadFromSave works in two passes, data first and OnPostLoad second; an initial or missing save
 * ends before the second. Both directions share keptRecords: loading fills it with refused
 * records, and CreateSave reads it.
 */
#include "services/saves/saver.h"

#include "engine/core/log.h"

namespace Kestrova::Vortane::Services {
namespace {

/// Runs one step of one component's loading; an error is logged and the others go on.
template <class Step>
bool Attempt(Step&& step) {
    try {
        step();
        return true;
    } catch (const std::exception& error) {
        Engine::Log::Exception(error);
        return false;
    }
}

}  // namespace

void Saver::LoadFromSave(const SaveData& saveData) {
    keptRecords.clear();
    const std::vector<ISaveable*> saveables = saveablesRegistry->GetSaveables();
    if (saveData.IsInitial() || saveData.GetResult() == nullptr) {
        for (ISaveable* saveable : saveables) {
            Attempt([&] { saveable->PrepareInitial(); });
        }
        return;
    }
    const SaveModel& model = *saveData.GetResult();
    const Engine::UtcTime lastSaveTime = model.header.saveTimestamp;
    for (ISaveable* saveable : saveables) {
        // Stays false when the injector throws as well as when it returns false, so both lead to
        // the fallback below.
        bool injected = false;
        Attempt([&] { injected = saveInjector->TryInjectSaves(model.components, *saveable, lastSaveTime); });
        if (injected) {
            continue;
        }
        Engine::Log::Error("Could not insert into {0}", Detail::DescribeSaveable(*saveable));
        // FindSave gives a bare pointer; the loop looks up the shared_ptr that owns the record, so
        // that the record can outlive the loaded save.
        const ISaveComponent* refused = saveInjector->FindSave(model.components, *saveable);
        for (const auto& record : model.components) {
            if (record.get() == refused && refused != nullptr) {
                keptRecords[saveable] = record;
            }
        }
        Attempt([&] { saveable->PrepareInitial(); });
    }
    const std::chrono::milliseconds timeSinceSave = Engine::UtcNow() - lastSaveTime;
    for (ISaveable* saveable : saveables) {
        Attempt([&] { saveable->OnPostLoad(timeSinceSave, Engine::UtcNow()); });
    }
}

std::shared_ptr<SaveData> Saver::CreateSave() {
    auto model = std::make_shared<SaveModel>();
    model->header = {Engine::UtcNow(), serialization->currentVersion};
    for (ISaveable* saveable : saveablesRegistry->GetSaveables()) {
        // A kept record replaces the component's current state, so what the component changes in
        // this run is not saved.
        const auto kept = keptRecords.find(saveable);
        model->components.push_back(kept != keptRecords.end() ? kept->second : saveInjector->GetSave(*saveable));
    }
    return std::make_shared<LocalSaveData>(std::move(model));
}

}  // namespace Kestrova::Vortane::Services
