/*
 * Wires the save services into the container and supplies the start-up steps, the debug switch and
 * the wiping of saves. The steps depend on their order: StartProcessingSavesCommand reads both
 * copies and puts the chosen save into SaveHolder, WaitAndApplySaveCommand takes it from there and
 * passes it to the saver, and TryUnblockSavesCommand then lifts the start-up block. SaveHolder
 * carries one save at a time, and its taking side suspends until one is set.
 */
#include "services/saves/saves_installer.h"

#include <algorithm>

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/platform/application.h"
#include "framework/debug/debug_options.h"
#include "services/saves/save_injector.h"
#include "services/saves/save_packer.h"
#include "services/saves/save_parser.h"
#include "services/saves/save_sections.h"
#include "services/saves/save_versions.h"
#include "services/saves/save_worker.h"

namespace Kestrova::Vortane::Services {
namespace {

/// Offers the debug panel a switch that suspends saving. The player's build keeps no debug options, so there the
/// switch is never shown and never flipped.
class Initializer final : public Framework::ModuleInitializerOf<Initializer> {
public:
    static void Describe(Engine::TypeBuilder<Initializer>& type) {
        type.Inject(&Initializer::toggleOptions).Inject(&Initializer::saveContext);
    }

    void Prepare() override {
        auto toggle = std::make_shared<Framework::ToggleOption>();
        toggle->Name = "Enable saves";
        toggle->Default = true;
        // Both directions name the Debug reason alone. Switching on does nothing unless that
        // reason is among the blockers, as when the option reports true without having been off.
        toggle->OnValueChanged = [context = &*saveContext](bool enabled) {
            if (!enabled) {
                context->ApplyBehaviour(SaveBehaviour::SaveDisabled, SaveBlockingContext::Debug);
            } else if (std::ranges::find(context->GetSaveBlockers(), SaveBlockingContext::Debug) !=
                       context->GetSaveBlockers().end()) {
                context->ApplyBehaviour(SaveBehaviour::SaveEnabled, SaveBlockingContext::Debug);
            }
        };
        toggleOptions->AddOption(toggle);
    }

private:
    Engine::Injected<Framework::ToggleOptions> toggleOptions;
    Engine::Injected<ISaveContext> saveContext;
};

}  // namespace

std::unique_ptr<Framework::IModuleInitializer> SavesInstaller::GetModuleInitializer() {
    return std::make_unique<Initializer>();
}

// A missing asset ends the check, since the other rules read its fields. Those rules add up: a
// current version of 0 with a minimum of 1 breaks both, 3 with 5 only the first, and 0 with 0 only
// the second.
std::vector<Framework::ModuleVerificationResult> SavesInstaller::FindModuleErrors() {
    const std::shared_ptr<const SerializationVersion> version =
        Engine::Resources::Load<SerializationVersion>(SerializationVersion::path);
    if (version == nullptr) {
        return {Framework::ModuleVerificationResult::HasError(
            "Please, add SerializationVersion asset to Resources/Settings via Create menu (Nimbrel/Saves/Serialization "
            "Version)")};
    }
    std::vector<std::string> errors;
    if (version->currentVersion < version->minimumVersion) {
        errors.emplace_back("Current serialization version is less than minimum");
    }
    if (version->currentVersion <= 0 || version->minimumVersion <= 0) {
        errors.emplace_back(
            "Serialization version is less than or equal to 0. Please make sure version is positive number");
    }
    return {errors.empty() ? Framework::ModuleVerificationResult::Valid()
                           : Framework::ModuleVerificationResult::HasErrors(std::move(errors))};
}

void SavesInstaller::InstallBindings() {
    Engine::Container& container = GetContainer();
    const std::filesystem::path dataFolder = Engine::Application::Current().GetOptions().dataFolder;
    const SaveSections* sections = container.TryResolve<const SaveSections>();
    if (sections == nullptr) {
        auto none = std::make_unique<SaveSections>();
        // The bare pointer is taken before the ownership moves on; moving a unique_ptr leaves the
        // object at its address, so `sections` still serves the parser and the injector below.
        sections = none.get();
        container.Bind<const SaveSections>().FromInstance(std::move(none));
    }
    const std::shared_ptr<const SerializationVersion> asset =
        Engine::Resources::Load<SerializationVersion>(SerializationVersion::path);
    // Without the asset a default Serialization is used, so the bindings are made even where
    // FindModuleErrors reports an error.
    const Serialization versions = asset != nullptr ? Serialization::From(*asset) : Serialization();
    container.Bind<const Serialization>().FromInstance(std::make_unique<Serialization>(versions));

    container.Bind<ISaveablesRegistry>().To<SaveablesRegistry>();
    container.Bind<SaveHolder>();
    container.Bind<IAutoConflictSolver>().To<AutoConflictSolver>();
    container.Bind<SavePipeline>();
    container.Bind<ISaver>().To<Saver>();
    container.Bind<ISaveContext>().To<SaveContext>();
    container.Bind<ISaveScheduler>().To<SaveScheduler>();
    container.Bind<ISaveWorker>().To<SaveWorker>();
    container.Bind<ISavePacker>().FromMethod([](Engine::Container&) {
        const std::shared_ptr<const SaveKeySettings> key =
            Engine::Resources::Load<SaveKeySettings>(SaveKeySettings::path);
        return key != nullptr ? std::make_unique<SavePacker>(*key) : std::make_unique<SavePacker>(SaveKeySettings());
    });
    // The factory captures `versions` by value, since that local ends with this function, and the
    // sections by pointer, since they come from the container.
    container.Bind<ISaveParser>().FromMethod(
        [sections, versions](Engine::Container&) { return std::make_unique<SaveParser>(*sections, versions); });
    // Both ids get a worker of the same class on the same data folder, so here the remote and the
    // local destination share one place.
    container.Bind<ISaveIoWorker>().WithId("Remote").FromMethod(
        [dataFolder](Engine::Container&) { return std::make_unique<LocalSaveWorker>(dataFolder); });
    container.Bind<ISaveIoWorker>().WithId("Local").FromMethod(
        [dataFolder](Engine::Container&) { return std::make_unique<LocalSaveWorker>(dataFolder); });
    auto injector = std::make_unique<SaveInjector>();
    injector->AutoRegisterSaves(*sections);
    container.Bind<ISaveInjector>().FromInstance(std::move(injector));
    auto converter = std::make_unique<SaveConverter>();
    converter->AddConverter(std::make_unique<DropOlderSavesConverter>(versions.minimumVersion));
    container.Bind<ISaveConverter>().FromInstance(std::move(converter));
}

void SaveHolder::SetSave(std::shared_ptr<SaveData> save) {
    if (!pending.SetResult(std::move(save))) {
        throw Engine::Error(
            "A save is already waiting in the holder: take it with RetreiveAsync before setting another.");
    }
}

Engine::Task<std::shared_ptr<SaveData>> SaveHolder::RetreiveAsync() {
    std::shared_ptr<SaveData> save = co_await pending.GetTask();
    // A completion source takes one result; without a fresh one the next SetSave would throw.
    pending = Engine::CompletionSource<std::shared_ptr<SaveData>>();
    co_return save;
}

void SaveHolder::RestoreSnapshot() {
    if (snapshot == nullptr) {
        throw Engine::Error("Trying to restore null snapshot!");
    }
    // The exchange empties the snapshot, so each snapshot is restored at most once; a second call
    // throws until MakeSnapshot supplies another.
    SetSave(std::exchange(snapshot, nullptr));
}

Engine::Task<> StartProcessingSavesCommand::Execute() {
    auto remote =
        std::make_shared<RemoteSaveData>(co_await savePipeline->GetSaveModelAsync(remoteWorker.Get(), std::nullopt));
    auto local =
        std::make_shared<LocalSaveData>(co_await savePipeline->GetSaveModelAsync(localWorker.Get(), std::nullopt));
    const ConflictSolveResult result = autoConflictSolver->Solve(local, remote);
    // Only this status has files copied aside, and that happens before the holder is fed, so
    // before the step waiting for the save can go on.
    if (result.status == ConflictSolveStatus::BothCorrupted) {
        std::vector<std::string> kept;
        for (ISaveIoWorker* worker : {localWorker.Get(), remoteWorker.Get()}) {
            // A full disk or a read-only folder must not keep the game from starting.
            try {
                // Both destinations may name one file, whose copies are then listed once.
                for (const std::filesystem::path& copy : worker->KeepAside()) {
                    if (std::ranges::find(kept, copy.filename().string()) == kept.end()) {
                        kept.push_back(copy.filename().string());
                    }
                }
            } catch (const std::exception& error) {
                Engine::Log::Error("The unreadable save could not be kept aside: {0}", error.what());
            }
        }
        Engine::Log::Warning(
            "The save could not be read, so the game starts afresh; the unreadable files are kept "
            "as {0}.",
            kept.empty() ? std::string("nothing") : Engine::Join(kept, ", "));
    }
    // A forced choice counts as a fresh start when it holds no save or an empty one; both
    // corrupted and both empty count as one without a look at the result. InitialSaveData stands
    // for the fresh start from here on. With any other status the solver's result goes on as it
    // is.
    const bool initial = result.status == ConflictSolveStatus::BothCorrupted ||
                         result.status == ConflictSolveStatus::BothEmpty ||
                         (result.status == ConflictSolveStatus::Forced && (!result.result || result.result->IsEmpty()));
    saveHolder->SetSave(initial ? std::make_shared<InitialSaveData>() : result.result);
}

Engine::Task<> WaitAndApplySaveCommand::Execute() {
    const std::shared_ptr<SaveData> save = co_await saveHolder->RetreiveAsync();
    try {
        // LoadFromSave already catches standard exceptions from single components, so this handler
        // is for what goes wrong around them. The coroutine then ends normally instead of passing
        // the failure to its awaiter.
        saver->LoadFromSave(*save);
    } catch (const std::exception& error) {
        Engine::Log::Error("Critical error occured during save applying");
        Engine::Log::Exception(error);
    }
}

Engine::Task<> TryUnblockSavesCommand::Execute() {
    // Belongs after the save is applied: lifted earlier, the block would no longer keep state that
    // is not loaded yet from being written over the stored save. Only the Initial reason is named;
    // a Debug block is left to the switch.
    saveContext->ApplyBehaviour(SaveBehaviour::SaveEnabled, SaveBlockingContext::Initial);
    return Engine::CompletedTask();
}

void ResetSavesDebugComponent::ResetAllSaves(bool quitApplication) {
    Engine::Application::Current().GetSettings().DeleteAll();
    ClearPersistentSaves(quitApplication);
}

void ResetSavesDebugComponent::ClearPlayerPrefs(bool quitApplication) {
    Engine::Application::Current().GetSettings().DeleteAll();
    if (quitApplication) {
        QuitApplication();
    }
}

void ResetSavesDebugComponent::ClearPersistentSaves(bool quitApplication) {
    // With an error_code, remove does not throw for a file-system error, and a file that is
    // already absent is no error at all. The components keep their state in memory, so a later
    // save in this run writes the file again.
    std::error_code ignored;
    std::filesystem::remove(Engine::Application::Current().GetOptions().dataFolder / LocalSaveWorker::fileName,
                            ignored);
    if (quitApplication) {
        QuitApplication();
    }
}

void ResetSavesDebugComponent::QuitApplication() {
    Engine::Application::Current().Quit();
}

}  // namespace Kestrova::Vortane::Services
