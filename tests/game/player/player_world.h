#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/modules.h"
#include "engine/camera/camera_brain.h"
#include "engine/core/files.h"
#include "engine/inject/container.h"
#include "engine/inject/signal_bus.h"
#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/type_registry.h"
#include "framework/flow/asset_loading.h"
#include "framework/flow/game_scene.h"
#include "framework/input/input_installer.h"
#include "framework/sound/sound_module.h"
#include "framework/utils/utils_installer.h"
#include "game/common/crafted_weapon_provider.h"
#include "game/common/level_signals.h"
#include "game/levels/vortane_installer.h"
#include "game/player/character/player_builder.h"
#include "game/player/player_configuration.h"
#include "sdk/haptics/haptics.h"
#include "sdk/journal/journal.h"
#include "services/saves/saveable.h"
#include "support/log_capture.h"
#include "support/temporary_folder.h"

namespace Kestrova::Vortane::Game::Testing {

/// The game's baked content with a few files of a test's own beside it, in a folder of its own.
class ContentCopy {
public:
    ContentCopy() {
        std::filesystem::copy(VORTANE_CONTENT, folder / "content", std::filesystem::copy_options::recursive);
    }

    void Write(const std::string& path, std::string_view text) const {
        Engine::WriteFile(folder / "content" / path, text);
    }
    std::filesystem::path Content() const { return folder / "content"; }
    std::filesystem::path Data() const { return folder / "data"; }

private:
    Engine::Testing::TemporaryFolder folder;
};

/// A headless application over the game's content, on a virtual clock, with what the player needs bound as the
/// game binds it: the signal bus, taps from the pointer, sound, the catalogue's loader and the game module. The camera
/// is a real one driven by its brain, so that the player's head camera puts it where the player looks.
/// Writes nothing: for a world whose installs bring no save of their own.
class UnsavedWorld final : public Services::ISaveScheduler {
public:
    void ScheduleSave() override {}
};

class PlayerWorld {
public:
    /// With `graphics`, frames are drawn offscreen when a picture is asked for. `install` binds a test's own
    /// services before the game module installs.
    explicit PlayerWorld(const ContentCopy& content, std::function<void(Engine::TypeRegistry&)> addTypes = {},
                         bool graphics = false, const std::function<void(Engine::Container&)>& install = {})
        : journal(content.Data() / "journal.jsonl") {
        application = std::make_unique<Engine::Application>(Engine::ApplicationOptions{
            .contentFolder = content.Content(),
            .dataFolder = content.Data(),
            .identity = Engine::Identity::Player(),
            .seed = 1,
            .clock = Engine::ClockKind::Virtual,
            .offscreenGraphics = graphics,
            .drawEveryFrame = false,
            .addTypes =
                [addTypes](Engine::TypeRegistry& registry) {
                    // Every type of the game, as the game registers them.
                    Vortane::AddTypes(registry);
                    if (addTypes) {
                        addTypes(registry);
                    }
                },
        });
        Engine::Container& container = application->GetContainer();
        container.Bind<Engine::SignalBus>();
        container.Bind<Sdk::Journal>().FromMethod([this](Engine::Container& /*owner*/) {
            return std::make_unique<Sdk::Journal>(journal, application->GetScheduler().GetClock());
        });
        container.Bind<Sdk::IHaptics>().FromMethod([](Engine::Container& owner) {
            return std::make_unique<Sdk::HapticsStandIn>(owner.Resolve<Sdk::Journal>());
        });
        auto configuration = std::make_unique<PlayerConfigurationProvider>();
        configuration->BaseConfiguration.MaxHealth = 150;
        container.Bind<PlayerConfigurationProvider>().FromInstance(std::move(configuration));
        Framework::UtilsInstaller().Install(container);
        Framework::InputInstaller().Install(container);
        Framework::SoundModule().Install(container);
        // The game flow declares it; the game's sounds wait for it to start the theme.
        container.Resolve<Engine::SignalBus>().DeclareSignal<Framework::GameSceneLoaded>();
        // The level framework declares them, where a test installs it: the level's counters start again on the
        // first, and the weapon bar follows both.
        container.Resolve<Engine::SignalBus>().DeclareSignal<LevelStarted>();
        container.Resolve<Engine::SignalBus>().DeclareSignal<LevelCompleting>();
        if (install) {
            install(container);
        }
        // The game module keeps the shop's state in the save.
        if (container.TryResolve<Services::ISaveablesRegistry>() == nullptr) {
            container.Bind<Services::ISaveablesRegistry>().To<Services::SaveablesRegistry>();
        }
        if (container.TryResolve<Services::ISaveScheduler>() == nullptr) {
            container.Bind<Services::ISaveScheduler>().FromInstance(std::make_unique<UnsavedWorld>());
        }
        VortaneInstaller(VortaneInstaller::WithoutAnalytics{}).Install(container);
        container.Start();
        const Engine::Task<> catalogue = application->GetCatalogue().Initialize();
        while (!catalogue.IsCompleted()) {
            application->RunFrame();
        }
        Engine::Object& cameraObject = Engine::CreateObject("Camera");
        camera = &cameraObject.AddComponent<Engine::Camera>();
        cameraObject.AddComponent<Engine::CameraBrain>();
    }

    template <class T>
    T& Resolve() {
        return application->GetContainer().Resolve<T>();
    }
    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) {
            application->RunFrame();
        }
    }
    /// Runs frames until the task has finished, for at most `seconds` of game time.
    template <class Task>
    bool RunUntil(const Task& task, double seconds = 5.0) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0) && !task.IsCompleted(); ++frame) {
            application->RunFrame();
        }
        return task.IsCompleted();
    }
    /// A level player built by the game's builder, with the weapon stored as if it had just been crafted.
    PlayerCharacterView& BuildLevelPlayer(const std::string& weaponId, const Level& level = {}) {
        Resolve<ICraftedWeaponsStorage>().AddNewWeapon({weaponId});
        return Resolve<IPlayerInstanceProvider>().CreateNewInstance(level, nullptr);
    }

    /// How many calls to the outside services' stand-ins hold the text.
    int CountJournalled(std::string_view text) const {
        if (!std::filesystem::exists(journal)) {
            return 0;
        }
        const std::string lines = Engine::ReadFile(journal);
        int count = 0;
        for (std::size_t at = lines.find(text); at != std::string::npos; at = lines.find(text, at + 1)) {
            ++count;
        }
        return count;
    }

    Engine::Testing::LogCapture log;
    /// What the outside services' stand-ins were asked, one call a line.
    std::filesystem::path journal;
    std::unique_ptr<Engine::Application> application;
    Engine::Camera* camera = nullptr;
};

}  // namespace Kestrova::Vortane::Game::Testing
