#include "engine/platform/application.h"

#include <chrono>
#include <random>
#include <system_error>
#include <thread>

#include "engine/animation/animation_types.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_types.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/camera_types.h"
#include "engine/core/errors.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/inject/content_loader.h"
#include "engine/input/input_types.h"
#include "engine/particles/particle_types.h"
#include "engine/particles/particles.h"
#include "engine/physics/physics_types.h"
#include "engine/platform/window.h"
#include "engine/render/quality.h"
#include "engine/render/render_types.h"
#include "engine/tween/tween_types.h"
#include "engine/ui/ui_types.h"

namespace Engine {
namespace {

Application* current = nullptr;

constexpr double virtualFrameSeconds = 1.0 / 60.0;
/// After a failed write of the stored settings, the next try waits this many seconds of real time.
constexpr double settingsRetryDelay = 10.0;
/// While paused with a window, the loop looks at the window this often, in seconds.
constexpr double pausedWait = 0.1;

std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double Milliseconds(std::int64_t from, std::int64_t to) {
    return static_cast<double>(to - from) / 1e6;
}

/// Checks the folders before anything else starts, so that a bad one gives its own sentence.
ApplicationOptions Checked(ApplicationOptions options) {
    std::error_code error;
    const std::filesystem::path& content = options.contentFolder;
    if (content.empty() || !std::filesystem::is_directory(content, error) ||
        std::filesystem::directory_iterator(content, error) == std::filesystem::directory_iterator()) {
        throw Error(
            Format("No content was found in \"{0}\": build the game first, or name its content folder with "
                   "--content-dir.",
                   content.string()));
    }
    const std::filesystem::path& data = options.dataFolder;
    if (data.empty()) {
        throw Error("No data folder was given: name a writable folder with --data-dir.");
    }
    std::filesystem::create_directories(data, error);
    if (error || !std::filesystem::is_directory(data)) {
        throw Error(Format("The data folder \"{0}\" cannot be made ({1}): name a writable folder with --data-dir.",
                           data.string(), error ? error.message() : "something else has its name"));
    }
    try {
        // Only a real write tells: permissions are not the whole story on a read-only disk or for root.
        WriteFile(data / ".writable", "");
        std::filesystem::remove(data / ".writable", error);
    } catch (const DataError&) {
        throw Error(Format("The data folder \"{0}\" cannot be written: name a writable folder with --data-dir.",
                           data.string()));
    }
    return options;
}

TypeRegistry& AddTypes(TypeRegistry& registry, const ApplicationOptions& options) {
    AddEngineTypes(registry);
    if (options.addTypes) {
        options.addTypes(registry);
    }
    return registry;
}

/// The content's layer table, `{"layers": ["Default", "Player", ...]}`, with the names by index.
std::vector<std::string> ReadLayerNames(const std::filesystem::path& contentFolder) {
    const std::filesystem::path file = contentFolder / "Layers.json";
    if (!std::filesystem::exists(file)) {
        return {"Default"};
    }
    const Json json = ReadJsonFile(file);
    const DataSource source(file.string());
    const DataNode root(json, source);
    root.AllowOnly({"layers"});
    std::vector<std::string> names;
    for (const DataNode& name : root["layers"].GetItems()) {
        names.push_back(name.AsText());
    }
    return names;
}

/// The default of the content's named quality levels ("Settings/Quality"), or the built-in one without them.
QualityLevel ReadQuality(Content& content) {
    const auto settings = std::dynamic_pointer_cast<const QualitySettings>(content.LoadAsset("Settings/Quality"));
    return settings ? settings->GetDefault() : QualityLevel{};
}

/// Where the container's bindings from content find the application's content.
class ApplicationContent final : public ContentLoader {
public:
    explicit ApplicationContent(Content& content) : content(content) {}

    std::shared_ptr<const Asset> LoadAsset(std::string_view path) override { return content.LoadAsset(path); }
    std::shared_ptr<const Object> LoadTemplate(std::string_view path) override {
        std::shared_ptr<const TemplateAsset> loaded = content.LoadTemplate(path);
        return loaded ? std::shared_ptr<const Object>(loaded, &loaded->GetRoot()) : nullptr;
    }

private:
    Content& content;
};

std::uint64_t ChooseSeed(const std::optional<std::uint64_t>& seed) {
    if (seed) {
        return *seed;
    }
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

}  // namespace

Application::Application(ApplicationOptions applicationOptions)
    : options(Checked(std::move(applicationOptions))),
      seed(ChooseSeed(options.seed)),
      window(options.window
                 ? std::make_unique<Window>(options.title, options.screenSize,
                                            WindowListener{
                                                .closed = [this] { Quit(); },
                                                .paused = [this](bool value) { SetPaused(value); },
                                                .focused = [this](bool value) { SetFocused(value); },
                                                .input = [this](const InputEvent& event) { input.Queue(event); },
                                            })
                 : nullptr),
      settings(options.dataFolder / "settings.json"),
      random(seed),
      layers(ReadLayerNames(options.contentFolder)),
      content(options.contentFolder, AddTypes(types, options)) {
    // A scripted run must log the same lines every time, so background results land in the frame after they began.
    scheduler.SetWaitForBackgroundWork(options.clock == ClockKind::Virtual);
    container.Bind<ContentLoader>().FromInstance(std::make_unique<ApplicationContent>(content));
    tweens.Attach(loop);
    Animator::Attach(loop, scheduler.GetClock());
    Particles::Attach(loop);
    loop.Add(FramePoint::Update, [this] { container.Tick(); });
    loop.Add(FramePoint::LateUpdate, [this] { container.LateTick(); });
    // The first system of each point, so that platform events come before input and the sky before any drawing.
    loop.Add(FramePoint::Input, [this] {
        if (window) {
            window->PumpEvents();
        }
    });
    input.Attach(loop);
    if (window) {
        window->SetTextInput(input.IsTextInputWanted());
        input.TextInputChanged.Add(window.get(), [this](bool wanted) { window->SetTextInput(wanted); });
    }
    // The interface lays itself out again whenever the screen changes size, before anything of the frame reads it.
    loop.Add(FramePoint::Input, [this] {
        const ScreenSize size = GetScreenSize();
        const Vector2 screen(static_cast<float>(size.width), static_cast<float>(size.height));
        if (screen != interface.GetScreenSize()) {
            interface.SetScreen(screen);
        }
    });
    loop.Add(FramePoint::Render, [this] {
        renderStart = Now();
        if (window && graphics) {
            const ScreenSize size = window->GetDrawableSize();
            graphics->SetSize(size.width, size.height);
        }
    });
    CameraBrain::Attach(loop, scheduler.GetClock());
    if (window || options.offscreenGraphics) {
        const ScreenSize size = GetScreenSize();
        graphics = std::make_unique<Graphics>(GraphicsOptions{
            .surface = window ? GraphicsSurface::CurrentContext : GraphicsSurface::Offscreen,
            .width = size.width,
            .height = size.height,
            .quality = ReadQuality(content),
        });
        graphics->SetDrawEveryFrame(options.drawEveryFrame);
        graphics->Attach(loop, scheduler.GetClock());
        graphics->AddDrawSource(Particles::GetDrawSource());
        graphics->AddDrawSource(interface.GetDrawSource());
    }
    audio.Attach(loop);
    const ScreenSize screen = GetScreenSize();
    interface.SetScreen(Vector2(static_cast<float>(screen.width), static_cast<float>(screen.height)));
    Log::Info("{0} {1} starts as {2} on {3}.", options.title, GetVersion(), options.identity.buildType,
              options.identity.platform);
}

Application::~Application() {
    // The application's coroutines go while the scenes' objects and the services that they use still stand, then the
    // objects, then whatever coroutines the objects' ends started, and last the services, in reverse order.
    scheduler.CancelUnowned();
    world.DestroyAll();
    scheduler.CancelUnowned();
    container.Dispose();
    settings.Save();
}

void AddEngineTypes(TypeRegistry& registry) {
    AddTweenTypes(registry);
    AddRenderTypes(registry);
    AddCameraTypes(registry);
    AddAudioTypes(registry);
    AddInputTypes(registry);
    AddPhysicsTypes(registry);
    AddAnimationTypes(registry);
    AddUiTypes(registry);
    AddParticleTypes(registry);
}

Application::Registration::Registration(Application& application) : previous(current) {
    current = &application;
}

Application::Registration::~Registration() {
    current = previous;
}

Application& Application::Current() {
    if (current == nullptr) {
        throw Error("No application is running: build one before asking for it.");
    }
    return *current;
}

Application* Application::TryCurrent() {
    return current;
}

ScreenSize Application::GetScreenSize() const {
    return window ? window->GetDrawableSize() : options.screenSize;
}

float Application::GetScreenDpi() const {
    return window ? window->GetDpi() : 0.0F;
}

void Application::RunFrame() {
    if (quit) {
        return;
    }
    // The installers have bound by the first frame; the eager bindings and the initialisables come before any
    // component starts.
    if (!container.IsStarted() && !containerStartDeferred) {
        container.Start();
    }
    const std::int64_t start = Now();
    double seconds = virtualFrameSeconds;
    if (options.clock == ClockKind::Real) {
        seconds =
            frameStart == 0 ? 1.0 / (frameRate > 0.0 ? frameRate : 60.0) : Milliseconds(frameStart, start) / 1000.0;
    }
    frameStart = start;
    renderStart = 0;
    inFrame = true;
    try {
        loop.RunFrame(seconds);
    } catch (...) {
        inFrame = false;
        throw;
    }
    inFrame = false;
    if (window) {
        window->Present();
    }
    const std::int64_t end = Now();
    if (renderStart == 0) {
        renderStart = end;
    }
    timing = {Milliseconds(start, renderStart), Milliseconds(renderStart, end), loop.GetLastPhaseTimes()};

    WriteSettingsWhenDue();
    if (quitRequested) {
        Finish();
    }
}

void Application::Run() {
    while (!quit) {
        if (paused && window) {
            window->PumpEvents(pausedWait);
            continue;
        }
        RunFrame();
        if (options.clock == ClockKind::Real && frameRate > 0.0) {
            const auto period = std::chrono::nanoseconds(static_cast<std::int64_t>(1e9 / frameRate));
            std::this_thread::sleep_until(std::chrono::steady_clock::time_point(std::chrono::nanoseconds(frameStart)) +
                                          period);
        }
    }
}

void Application::Quit() {
    if (quit) {
        return;
    }
    quitRequested = true;
    if (!inFrame) {
        Finish();
    }
}

void Application::Finish() {
    quit = true;
    Log::Guard([this] { Quitting.Raise(); });
    settings.Save();
    settingsDue = -1.0;
}

void Application::SetPaused(bool value) {
    if (paused == value) {
        return;
    }
    paused = value;
    audio.SetPaused(value);
    Log::Guard([this, value] { Paused.Raise(value); });
    if (value) {
        settings.Save();
        settingsDue = -1.0;
    }
}

void Application::SetFocused(bool value) {
    if (focused != value) {
        focused = value;
        if (!value) {
            // Keys that go up while another window has the focus would otherwise stay down.
            input.ReleaseAll();
        }
        Log::Guard([this, value] { FocusChanged.Raise(value); });
    }
}

void Application::WriteSettingsWhenDue() {
    if (!settings.HasChanges()) {
        settingsDue = -1.0;
        return;
    }
    const double now = scheduler.GetClock().GetRealTime();
    if (settingsDue < 0.0) {
        settingsDue = now + settingsWriteDelay;
    }
    if (now >= settingsDue - 1e-9) {
        settings.Save();
        settingsDue = settings.HasChanges() ? now + settingsRetryDelay : -1.0;
    }
}

}  // namespace Engine
