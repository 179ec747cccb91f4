#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/assets/catalogue.h"
#include "engine/assets/content.h"
#include "engine/assets/pool.h"
#include "engine/assets/scene_loader.h"
#include "engine/async/event.h"
#include "engine/async/scheduler.h"
#include "engine/audio/audio.h"
#include "engine/core/json.h"
#include "engine/core/random.h"
#include "engine/inject/container.h"
#include "engine/inject/scene_containers.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/platform/identity.h"
#include "engine/platform/screen_size.h"
#include "engine/platform/stored_settings.h"
#include "engine/render/graphics.h"
#include "engine/render/render_assets.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/layers.h"
#include "engine/scene/type_registry.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/interface.h"
#include "engine/ui/interface_input.h"

namespace Engine {

class Window;

enum class ClockKind : std::uint8_t {
    /// Frames of 1/60 s each, run as fast as they can be: for scripts and tests, which then repeat exactly.
    Virtual,
    /// Frames as long as they really take, paced to the target frame rate.
    Real,
};

struct ApplicationOptions {
    /// The game's name, for the window's title and the log.
    std::string title = "Game";
    /// The baked content. It must exist and hold something.
    std::filesystem::path contentFolder;
    /// Where the stored settings and saves live; made when missing, and it must be writable.
    std::filesystem::path dataFolder;
    Identity identity;
    /// Without one, every run draws a seed of its own.
    std::optional<std::uint64_t> seed;
    ClockKind clock = ClockKind::Real;
    /// Frames per second that the real clock is paced to.
    double frameRate = 60.0;
    /// Without a window nothing of the system's video is touched.
    bool window = false;
    /// Without a window, draws offscreen all the same, so that a scripted run can take screenshots.
    bool offscreenGraphics = false;
    /// While off, frames are drawn only for screenshots.
    bool drawEveryFrame = true;
    /// Without a sound device nothing of the system's audio is touched, and the sounds play to nothing.
    bool audioDevice = false;
    ScreenSize screenSize;
    /// The script of the outside services' stand-ins, as parsed from its file; null for their defaults.
    Json services;
    /// Where the stand-ins write every call they receive; empty for nowhere.
    std::filesystem::path journal;
    /// Adds the game's described types, after the engine's own, so that its data can name them.
    std::function<void(TypeRegistry&)> addTypes;
};

/// Adds the described types of every engine layer that data may name.
void AddEngineTypes(TypeRegistry& registry);

/// How long the parts of the last frame took, in milliseconds of the wall clock.
struct FrameTiming {
    /// From the start of the frame to the start of rendering.
    double simulationMs = 0.0;
    /// From the start of rendering to the end of the frame, waiting for the display included.
    double renderMs = 0.0;
    /// The frame loop's phases; the display's wait is in none of them.
    FramePhaseTimes phasesMs{};
};

/// One run of the game: the scheduler, the world and the frame loop over them, the content with its types and layers,
/// the scene loader, the catalogue, the pool, the tweens, the sound, the input, the application's container with a
/// child for every scene, a seeded source of random numbers, the stored settings and the identity, with the window when
/// there is one. A test can build one, run it for some frames and tear it down, then build another in the same
/// process: nothing carries over.
class Application {
public:
    /// Seconds of real time between a change of the stored settings and their writing, so that a burst of changes
    /// makes one write.
    static constexpr double settingsWriteDelay = 0.5;

    /// Throws Error, in one sentence that says what to do, for missing content, a data folder that cannot be
    /// written, or no display when a window is asked for.
    explicit Application(ApplicationOptions options);
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    /// Destroys the world and then the scheduler. Settings that changed since the last write are written.
    ~Application();

    /// The running application; throws Error when there is none.
    static Application& Current();
    static Application* TryCurrent();

    const ApplicationOptions& GetOptions() const { return options; }
    const Identity& GetIdentity() const { return options.identity; }
    Scheduler& GetScheduler() { return scheduler; }
    World& GetWorld() { return world; }
    FrameLoop& GetFrameLoop() { return loop; }
    Random& GetRandom() { return random; }
    StoredSettings& GetSettings() { return settings; }
    const TypeRegistry& GetTypes() const { return types; }
    Content& GetContent() { return content; }
    SceneLoader& GetSceneLoader() { return sceneLoader; }
    Catalogue& GetCatalogue() { return catalogue; }
    Pool& GetPool() { return pool; }
    Tweens& GetTweens() { return tweens; }
    Physics& GetPhysics() { return physics; }
    Interface& GetInterface() { return interface; }
    InterfaceInput& GetInterfaceInput() { return interfaceInput; }
    /// The application's container; each open scene has a child of it.
    Container& GetContainer() { return container; }
    SceneContainers& GetSceneContainers() { return sceneContainers; }
    Audio& GetAudio() { return audio; }
    Input& GetInput() { return input; }
    /// The seed that the random numbers started from, to repeat a run.
    std::uint64_t GetSeed() const { return seed; }
    /// The window's drawing surface, or the screen size of the options without a window.
    ScreenSize GetScreenSize() const;
    /// The display's density in dots per inch; 0 without a window or when the system does not know it.
    float GetScreenDpi() const;
    /// Null without a window or offscreen graphics.
    Graphics* GetGraphics() { return graphics.get(); }
    RenderAssets& GetRenderAssets() { return renderAssets; }

    /// Runs one frame; nothing once the application has quit. The first starts the application's container, unless
    /// its start is deferred.
    void RunFrame();
    /// Leaves the start of the application's container to whoever installs it, for an application whose installers
    /// run in a later scene: its eager bindings and initialisables then come after every installer. Before the first
    /// frame only.
    void DeferContainerStart() { containerStartDeferred = true; }
    /// Runs frames until Quit, paced on the real clock. While paused with a window it only waits for events.
    void Run();
    /// The ordinary way out: the quit handlers run and the stored settings are written, at the end of the current
    /// frame when called inside one, else at once. Repeats are harmless.
    void Quit();
    bool HasQuit() const { return quit; }

    /// Raises Paused when the state changes. On a pause the stored settings are written after the handlers ran.
    void SetPaused(bool paused);
    bool IsPaused() const { return paused; }
    /// Raises FocusChanged when the state changes.
    void SetFocused(bool focused);
    bool IsFocused() const { return focused; }

    const FrameTiming& GetLastFrameTiming() const { return timing; }

    /// Frames per second that the real clock is paced to from the next frame on; 0 or less for as fast as they can
    /// be. The virtual clock keeps its frames of 1/60 s.
    void SetTargetFrameRate(double framesPerSecond) { frameRate = framesPerSecond; }
    double GetTargetFrameRate() const { return frameRate; }

    /// True when the game goes to the background or the window is minimised, false when it comes back.
    Event<bool> Paused;
    Event<bool> FocusChanged;
    /// Runs once as the application quits in the ordinary way, before the stored settings are written.
    Event<> Quitting;

private:
    /// Makes the application the current one while it lives. It comes before the parts that it must outlive, so that
    /// their destructors still find the application.
    class Registration {
    public:
        explicit Registration(Application& application);
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;
        ~Registration();

    private:
        Application* previous;
    };

    void Finish();
    void WriteSettingsWhenDue();

    Registration registration{*this};
    ApplicationOptions options;
    std::uint64_t seed;
    /// Declared first so that it goes last: what the world holds may still speak to the display as it goes.
    std::unique_ptr<Window> window;
    /// Goes before the window, whose context holds what it made on the card.
    std::unique_ptr<Graphics> graphics;
    StoredSettings settings;
    Random random;
    Scheduler scheduler;
    /// Before the content, the world and the container, so that the sources and the action sets that their objects
    /// and services hold go first.
    Audio audio{scheduler.GetClock(), options.audioDevice};
    Input input{scheduler.GetClock()};
    /// Before the content and the world, so that every canvas finds it when it is enabled.
    Interface interface;
    /// Hands the input's pointer and typed text to the interface's controls.
    InterfaceInput interfaceInput{interface, input};
    TypeRegistry types;
    /// The layer names of the content's "Layers.json", or only "Default" without one.
    Layers layers;
    /// Meshes and textures, which the content's materials and renderers read as they load.
    RenderAssets renderAssets;
    Content content;
    World world;
    FrameLoop loop{scheduler, world};
    /// Reads "Settings/Physics" from the content as it starts.
    Physics physics{loop};
    Tweens tweens{scheduler.GetClock()};
    /// After the world, so that the services are still there while the scenes' objects go.
    Container container;
    SceneContainers sceneContainers{world, container};
    SceneLoader sceneLoader{content, world};
    Catalogue catalogue{content, sceneLoader};
    Pool pool;

    FrameTiming timing;
    double frameRate = options.frameRate;
    /// Nanoseconds of the wall clock, 0 while unknown.
    std::int64_t frameStart = 0;
    std::int64_t renderStart = 0;
    /// Real time at which changed settings are written; negative while nothing waits.
    double settingsDue = -1.0;
    bool inFrame = false;
    bool containerStartDeferred = false;
    bool quitRequested = false;
    bool quit = false;
    bool paused = false;
    bool focused = true;
};

}  // namespace Engine
