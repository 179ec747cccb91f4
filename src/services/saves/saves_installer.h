#pragma once

#include <memory>

#include "engine/async/task.h"
#include "engine/scene/component.h"
#include "engine/scene/injected.h"
#include "engine/scene/type_builder.h"
#include "framework/commands/command.h"
#include "framework/core/module_installer.h"
#include "services/saves/conflict_solver.h"
#include "services/saves/save_io.h"
#include "services/saves/save_model.h"
#include "services/saves/save_pipeline.h"
#include "services/saves/save_scheduler.h"
#include "services/saves/saver.h"

namespace Kestrova::Vortane::Services {

/// The module "Nimbrel.Saves": every service of the save file. The application binds the save's sections
/// (SaveSections) before its modules install; without them the file holds only its header.
class SavesInstaller final : public Framework::ModuleInstaller, public Framework::AutoInstalledModule {
public:
    std::string GetName() const override { return "Nimbrel.Saves"; }
    std::unique_ptr<Framework::IModuleInitializer> GetModuleInitializer() override;

protected:
    void InstallBindings() override;
    std::vector<Framework::ModuleVerificationResult> FindModuleErrors() override;
};

/// Hands the save chosen at start-up from the step that reads it to the step that applies it, with other steps
/// between them.
class SaveHolder {
public:
    /// Throws Error when a save is already waiting to be taken.
    void SetSave(std::shared_ptr<SaveData> save);
    /// Waits for a save, and takes it, so that the holder can be fed again.
    Engine::Task<std::shared_ptr<SaveData>> RetreiveAsync();

    void MakeSnapshot(std::shared_ptr<SaveData> save) { snapshot = std::move(save); }
    /// Throws Error without a snapshot.
    void RestoreSnapshot();

private:
    Engine::CompletionSource<std::shared_ptr<SaveData>> pending;
    std::shared_ptr<SaveData> snapshot;
};

/// Reads both copies of the save and chooses one; a fresh start puts the initial data in its place. An unreadable
/// save is copied aside first, since the next write would replace it and its backup.
class StartProcessingSavesCommand final : public Framework::Command {
public:
    static void Describe(Engine::TypeBuilder<StartProcessingSavesCommand>& type) {
        type.Inject(&StartProcessingSavesCommand::remoteWorker, "Remote")
            .Inject(&StartProcessingSavesCommand::localWorker, "Local")
            .Inject(&StartProcessingSavesCommand::autoConflictSolver)
            .Inject(&StartProcessingSavesCommand::savePipeline)
            .Inject(&StartProcessingSavesCommand::saveHolder);
    }

    Engine::Task<> Execute() override;

private:
    Engine::Injected<ISaveIoWorker> remoteWorker;
    Engine::Injected<ISaveIoWorker> localWorker;
    Engine::Injected<IAutoConflictSolver> autoConflictSolver;
    Engine::Injected<SavePipeline> savePipeline;
    Engine::Injected<SaveHolder> saveHolder;
};

/// Hands the chosen save to every registered component. A failure is logged and the chain goes on.
class WaitAndApplySaveCommand final : public Framework::Command {
public:
    static void Describe(Engine::TypeBuilder<WaitAndApplySaveCommand>& type) {
        type.Inject(&WaitAndApplySaveCommand::saver).Inject(&WaitAndApplySaveCommand::saveHolder);
    }

    Engine::Task<> Execute() override;

private:
    Engine::Injected<ISaver> saver;
    Engine::Injected<SaveHolder> saveHolder;
};

/// Lifts the start-up block, so that saves are written from the next late update on.
class TryUnblockSavesCommand final : public Framework::Command {
public:
    static void Describe(Engine::TypeBuilder<TryUnblockSavesCommand>& type) {
        type.Inject(&TryUnblockSavesCommand::saveContext);
    }

    Engine::Task<> Execute() override;

private:
    Engine::Injected<ISaveContext> saveContext;
};

/// Buttons of a debug menu that wipe the saves, and quit when asked.
class ResetSavesDebugComponent final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<ResetSavesDebugComponent>& type) {
        type.Method("ResetAllSaves", &ResetSavesDebugComponent::ResetAllSaves)
            .Method("ClearPlayerPrefs", &ResetSavesDebugComponent::ClearPlayerPrefs)
            .Method("ClearPersistentSaves", &ResetSavesDebugComponent::ClearPersistentSaves)
            .Method("QuitApplication", &ResetSavesDebugComponent::QuitApplication);
    }

    /// Every stored setting and the save file.
    void ResetAllSaves(bool quitApplication);
    void ClearPlayerPrefs(bool quitApplication);
    /// "save.dat" alone, not its backup or temporary file.
    void ClearPersistentSaves(bool quitApplication);
    void QuitApplication();
};

}  // namespace Kestrova::Vortane::Services
