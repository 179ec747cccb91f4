#pragma once

#include <vector>

#include "engine/inject/contracts.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "services/saves/saveable.h"
#include "services/saves/saver.h"

namespace Kestrova::Vortane::Services {

/// Why saving is blocked.
enum class SaveBlockingContext { Initial = 0, Tutorial = 1, Reloading = 2, Debug = 3 };
enum class SaveBehaviour { SaveDisabled = 0, SaveEnabled = 1 };
/// The two destinations and sources of the save; both name the same file here.
enum class SaveOrigin { Local = 0, Remote = 1 };

/// The reasons why saving is blocked, in the order in which they came. Saving starts blocked by Initial, until the
/// loaded save has been applied.
class ISaveContext {
public:
    virtual ~ISaveContext() = default;
    virtual bool IsBlocked() const = 0;
    virtual const std::vector<SaveBlockingContext>& GetSaveBlockers() const = 0;
    /// SaveDisabled adds a blocking context, also one that is there already; SaveEnabled removes one.
    virtual void ApplyBehaviour(SaveBehaviour behaviour, SaveBlockingContext context) = 0;
};

class SaveContext final : public ISaveContext {
public:
    bool IsBlocked() const override { return !saveBlockers.empty(); }
    const std::vector<SaveBlockingContext>& GetSaveBlockers() const override { return saveBlockers; }
    void ApplyBehaviour(SaveBehaviour behaviour, SaveBlockingContext context) override;

private:
    std::vector<SaveBlockingContext> saveBlockers{SaveBlockingContext::Initial};
};

/// Packs saves and writes them to both destinations, in the order in which they were asked for.
class ISaveWorker {
public:
    virtual ~ISaveWorker() = default;
    /// Returns at once and reports nothing back.
    virtual void Write(std::shared_ptr<SaveData> saveData) = 0;
};

/// Any number of requests before a late update make one save, built from the components then. A request while
/// saving is blocked is dropped with a warning. At the end of the run a request still waiting is written.
class SaveScheduler final : public ISaveScheduler, public Engine::ILateTickable, public Engine::IDisposable {
public:
    static void Describe(Engine::TypeBuilder<SaveScheduler>& type) {
        type.Inject(&SaveScheduler::saveContext).Inject(&SaveScheduler::saveWorker).Inject(&SaveScheduler::saver);
    }

    void ScheduleSave() override { frameSaveRequested = true; }
    void LateTick() override { CheckForSave(); }
    void Dispose() override { CheckForSave(); }
    void CheckForSave();

private:
    void PerformSave();

    Engine::Injected<ISaveContext> saveContext;
    Engine::Injected<ISaveWorker> saveWorker;
    Engine::Injected<ISaver> saver;
    bool frameSaveRequested = false;
};

}  // namespace Kestrova::Vortane::Services
