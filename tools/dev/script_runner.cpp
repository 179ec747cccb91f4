#include "dev/script_runner.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <system_error>

#include <unistd.h>

#include "dev/game_probe.h"
#include "dev/run_stats.h"
#include "dev/scene_dump.h"
#include "engine/core/enum_names.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/inject/signal_bus.h"
#include "engine/platform/paths.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/interface.h"
#include "engine/ui/rect_transform.h"
#include "framework/flow/splash.h"
#include "framework/ui/ui_builder.h"
#include "game/common/bounded_model.h"
#include "game/common/camera_target.h"
#include "game/common/game_signals.h"
#include "game/common/level.h"
#include "game/common/level_state.h"
#include "game/crafting/craft_bench.h"
#include "game/crafting/crafting_desk.h"
#include "game/crafting/crafting_planets.h"
#include "game/crafting/crafting_scene.h"
#include "game/crafting/planet_selection_panel.h"
#include "game/enemies/character/enemy_character_view.h"
#include "game/levels/flow/level_attempt.h"
#include "game/levels/objects/level_objects.h"
#include "game/levels/pickables/pickable_items.h"
#include "game/ui/fader.h"

namespace Kestrova::Dev {
namespace {

using Engine::Error;
using Engine::Format;

/// How long until-log waits without a limit of its own, in seconds.
constexpr double defaultLogWait = 60.0;

/// The windows that end a level, by class.
constexpr std::array<std::string_view, 3> resultWindows{"LevelCompletedWindow", "LevelFailedWindow",
                                                        "WeaponRewardWindow"};
/// How long `fight` may go on without a result window, and its pause after each tap, in seconds.
constexpr double fightLimit = 180.0;
constexpr double fightPause = 0.25;
/// The button that `play` presses in a window that stands in its way: collect on a victory, or pass the weapon
/// reward by, restart on a defeat, and close the settings and the shop.
enum class Result : std::uint8_t { Completed, Failed, None };
struct WindowButton {
    std::string_view window;
    std::string_view button;
    Result result;
};
constexpr std::array<WindowButton, 5> windowButtons{{{"LevelCompletedWindow", "Collect", Result::Completed},
                                                     {"WeaponRewardWindow", "Skip", Result::Completed},
                                                     {"LevelFailedWindow", "Restart", Result::Failed},
                                                     {"SettingsWindow", "Close", Result::None},
                                                     {"ShopWindow", "CloseShop", Result::None}}};

/// How long `craft` waits for home, for each crystal to take a tap and for the level to start, in seconds.
constexpr double craftLimit = 60.0;
/// The pause after a crystal has taken a tap, while its copy flies to the bench, and between taps that were not
/// heard, in seconds.
constexpr double craftPause = 0.75;
constexpr double tapRetryPause = 0.25;
/// How long `play` lets the game stand still, in seconds, and how often it looks, in frames.
constexpr double stallLimit = 60.0;
constexpr int stallCheckFrames = 30;
/// How often in a row one level may fail before `play` gives up on it.
constexpr int failuresInARow = 5;
constexpr double noLimit = std::numeric_limits<double>::infinity();

/// How the monkey shares out its moves: most go to buttons, the rest anywhere on the screen.
constexpr float monkeyButtonShare = 0.55F;
constexpr float monkeyTapShare = 0.25F;
constexpr float monkeyDoubleTapShare = 0.1F;
/// The pause after each move, in seconds.
constexpr float monkeyShortestPause = 0.05F;
constexpr float monkeyLongestPause = 0.5F;

/// Every line of the log from the start of the run, and how many were errors.
class LogRecord {
public:
    std::size_t CountLines() const {
        const std::scoped_lock lock(mutex);
        return lines.size();
    }
    bool HasErrors() const {
        const std::scoped_lock lock(mutex);
        return errors > 0;
    }
    /// Whether a line from `first` on holds the text.
    bool Holds(std::string_view text, std::size_t first) const {
        const std::scoped_lock lock(mutex);
        for (std::size_t i = first; i < lines.size(); ++i) {
            if (lines[i].find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

private:
    mutable std::mutex mutex;
    std::vector<std::string> lines;
    std::size_t errors = 0;
    Engine::Log::SinkHandle sink = Engine::Log::AddSink([this](Engine::Log::Level level, std::string_view text) {
        const std::scoped_lock lock(mutex);
        lines.emplace_back(text);
        errors += level == Engine::Log::Level::Error ? 1 : 0;
    });
};

class ScriptRun {
public:
    ScriptRun(Engine::Application& application, const RunOptions& options, const LogRecord& log)
        : application(application), options(options), log(log) {}

    void Execute(const Command& command) {
        const std::vector<std::string>& arguments = command.arguments;
        if (command.name == "wait") {
            Wait(ToSeconds(arguments[0]));
        } else if (command.name == "frames") {
            for (int i = ToCount(arguments[0]); i > 0; --i) {
                Frame();
            }
        } else if (command.name == "until-window") {
            UntilWindow(arguments[0], arguments.size() > 1 ? ToSeconds(arguments[1]) : defaultLogWait);
        } else if (command.name == "until-log") {
            UntilLog(arguments[0], arguments.size() > 1 ? ToSeconds(arguments[1]) : defaultLogWait);
        } else if (command.name == "tap") {
            Tap(ToPixels(arguments[0], arguments[1]));
        } else if (command.name == "press") {
            Press(arguments[0]);
        } else if (command.name == "press-until-gone") {
            PressUntilGone(arguments[0], arguments.size() > 1 ? ToSeconds(arguments[1]) : defaultLogWait);
        } else if (command.name == "type") {
            application.GetInput().Queue(Engine::TextEvent{arguments[0]});
            Frame();
        } else if (command.name == "keys") {
            Keys(arguments);
        } else if (command.name == "drag") {
            Drag(ToPixels(arguments[0], arguments[1]), ToPixels(arguments[2], arguments[3]), ToSeconds(arguments[4]));
        } else if (command.name == "fight") {
            Fight(fightLimit);
        } else if (command.name == "craft") {
            Craft(arguments, craftLimit);
        } else if (command.name == "play") {
            Play(ToCount(arguments[0]));
        } else if (command.name == "monkey") {
            Monkey(ToSeconds(arguments[0]));
        } else if (command.name == "pause" || command.name == "resume") {
            application.SetPaused(command.name == "pause");
        } else if (command.name == "kill") {
            Kill();
        } else if (command.name == "dump") {
            Engine::WriteFile(arguments[0], Engine::ToJsonText(DumpScenes(application.GetWorld()), 2) + "\n");
        } else if (command.name == "screenshot") {
            Screenshot(arguments[0]);
        } else if (command.name == "reset-stats") {
            stats.ResetFrames();
        } else if (command.name == "load-scene") {
            LoadScene(arguments[0], arguments.size() > 1 ? ToSeconds(arguments[1]) : defaultLogWait);
        } else if (command.name == "weapons-preview") {
            OpenWeaponsPreview();
        } else {
            throw Error(Format("{0} has no way to run.", command.name));
        }
    }

    /// Quits in the ordinary way and writes the statistics.
    void Finish() {
        application.Quit();
        WriteStats();
    }

    int GetStatus() const { return failed || (log.HasErrors() && !options.allowErrors) ? 1 : 0; }
    void SetFailed() { failed = true; }
    bool HasFailed() const { return failed; }

private:
    void Frame() {
        if (application.HasQuit()) {
            throw Error("The application quit before the script ended.");
        }
        application.RunFrame();
        // What only the statistics need is looked for only when they are written.
        const bool counting = !options.stats.empty();
        stats.AddFrame(application.GetLastFrameTiming(), counting && IsCovered(), counting ? NewestScene() : "");
        if (const Engine::Graphics* graphics = application.GetGraphics()) {
            stats.AddDrawing(graphics->GetLastFrameStats());
        }
        if (stallWatch && ++stallWatch->frames >= stallCheckFrames) {
            CheckProgress();
        }
        if (counting) {
            CountArrivalHome();
        }
    }

    /// Takes the counts of the statistics as home shows after having not shown.
    void CountArrivalHome() {
        const bool home = FindShownHome() != nullptr;
        if (home && !wasHome) {
            stats.AddHomeArrival(HomeCounts::Take(application));
        }
        wasHome = home;
    }

    /// While `play` runs: what it is doing, what the game had reached when it last moved on, and when that was.
    struct StallWatch {
        std::string doing;
        std::string progress;
        double since = 0.0;
        int frames = 0;
    };

    /// Fails, dumping the open scenes, once the game has stood still for the limit.
    void CheckProgress() {
        stallWatch->frames = 0;
        std::string progress = DescribeProgress(application);
        if (progress != stallWatch->progress) {
            stallWatch->progress = std::move(progress);
            stallWatch->since = Now();
            return;
        }
        if (Now() - stallWatch->since < stallLimit) {
            return;
        }
        const std::filesystem::path dump = FindStallDumpPath();
        Engine::WriteFile(dump, Engine::ToJsonText(DumpScenes(application.GetWorld()), 2) + "\n");
        const std::string doing = stallWatch->doing;
        stallWatch.reset();
        throw Error(
            Format("Nothing advanced for {0} s while {1}, with the game at \"{2}\"; the open scenes are in {3}.",
                   stallLimit, doing, progress, dump.string()));
    }

    /// Next to the statistics, else in the data folder unless the run removes it at its end, else in a new folder.
    std::filesystem::path FindStallDumpPath() const {
        constexpr std::string_view name = "stalled-scenes.json";
        if (!options.stats.empty()) {
            return options.stats.parent_path() / name;
        }
        if (!options.removeDataFolder) {
            return application.GetOptions().dataFolder / name;
        }
        return Engine::MakeTemporaryFolder("vortane-stalled") / name;
    }

    /// Runs frames until `step` says it is done; `step` may tap. Throws `failure` after `seconds`.
    void Await(const std::function<bool()>& step, double seconds, std::string_view failure) {
        const double end = Now() + seconds - 1e-9;
        while (!step()) {
            if (Now() >= end) {
                throw Error(std::string(failure));
            }
            Frame();
        }
    }

    /// Draws the world as it stands after the last frame and writes the picture.
    void Screenshot(const std::string& file) {
        Engine::Graphics* graphics = application.GetGraphics();
        if (graphics == nullptr) {
            throw Error("There are no graphics to take a screenshot with.");
        }
        graphics->SaveScreenshot(file);
        stats.AddDrawing(graphics->GetLastFrameStats());
    }

    /// Opens a scene file next to those open and waits until it is open.
    void LoadScene(const std::string& name, double seconds) {
        const Engine::SceneLoading loading = application.GetSceneLoader().LoadScene(name);
        const double end = Now() + seconds - 1e-9;
        while (!loading.IsDone()) {
            if (Now() >= end) {
                throw Error(Format("The scene \"{0}\" did not open within {1} s.", name, seconds));
            }
            Frame();
        }
        loading.GetTask().GetResult();
    }

    /// What the debug panel's weapons preview entry does: asks the game to open the preview in place of home. Only the
    /// developer's build has the tool.
    void OpenWeaponsPreview() {
        if (!application.GetIdentity().IsDebug()) {
            throw Error("weapons-preview is a developer's tool: run the script with --developer.");
        }
        application.GetContainer().Resolve<Engine::SignalBus>().Fire<Vortane::Game::LoadWeaponDebugScene>();
    }

    double Now() { return application.GetScheduler().GetClock().GetRealTime(); }

    void Wait(double seconds) {
        // A little slack, so that rounding in the sum of frames never adds one.
        const double end = Now() + seconds - 1e-9;
        while (Now() < end) {
            Frame();
        }
    }

    /// A point of the screen, given in fractions from the bottom left, in pixels.
    Engine::Vector2 ToPixels(const std::string& x, const std::string& y) const {
        const Engine::ScreenSize size = application.GetScreenSize();
        return {static_cast<float>(ToFraction(x) * size.width), static_cast<float>(ToFraction(y) * size.height)};
    }

    /// The left mouse button, as the player's mouse gives it, so that a script's pointer takes the player's path.
    void Pointer(Engine::PointerEvent::Kind kind, Engine::Vector2 position) {
        application.GetInput().Queue(Engine::PointerEvent{.kind = kind, .position = position});
    }

    /// Moves there and presses in one frame, and releases in the next.
    void Tap(Engine::Vector2 position) {
        Pointer(Engine::PointerEvent::Kind::Move, position);
        Pointer(Engine::PointerEvent::Kind::Down, position);
        Frame();
        Pointer(Engine::PointerEvent::Kind::Up, position);
        Frame();
    }

    /// Holds every key but the last, presses the last in the same frame, and lets them all go in the next.
    void Keys(const std::vector<std::string>& names) {
        std::vector<Engine::Key> keys;
        for (const std::string& name : names) {
            const std::optional<Engine::Key> key = Engine::EnumFromName<Engine::Key>(name);
            if (!key || *key == Engine::Key::Count) {
                throw Error(Format("\"{0}\" names no key; name keys as LeftCtrl, LeftAlt, C or Enter.", name));
            }
            keys.push_back(*key);
        }
        for (const Engine::Key key : keys) {
            application.GetInput().Queue(Engine::KeyEvent{.key = key, .down = true});
        }
        Frame();
        for (const Engine::Key key : keys) {
            application.GetInput().Queue(Engine::KeyEvent{.key = key, .down = false});
        }
        Frame();
    }

    /// Taps the middle of the active object of that name: of its rectangle on the interface, topmost canvases
    /// first, or else of its position in the world as the camera that draws last sees it.
    void Press(const std::string& name) {
        const std::optional<Engine::Vector2> point = FindPressPoint(name);
        if (!point) {
            throw Error(Format("There is no active object named \"{0}\" to press.", name));
        }
        Tap(*point);
    }

    /// Where a press of that name lands, if an active object has it; throws Error when it lies off the screen.
    std::optional<Engine::Vector2> FindPressPoint(const std::string& name) {
        const Engine::ScreenSize size = application.GetScreenSize();
        const Engine::Vector2 screen(static_cast<float>(size.width), static_cast<float>(size.height));
        std::optional<Engine::Vector2> point = application.GetInterface().FindScreenPoint(name);
        if (!point) {
            point = FindInWorld(name);
        }
        if (point && (point->x < 0.0F || point->y < 0.0F || point->x > screen.x || point->y > screen.y)) {
            throw Error(Format("\"{0}\" is off the screen, at {1}.", name, Engine::ToText(*point)));
        }
        return point;
    }

    /// Waits for an active object of that name, then taps where it shows, again after each pause, until it goes.
    void PressUntilGone(const std::string& name, double seconds) {
        const double end = Now() + seconds - 1e-9;
        bool shown = false;
        while (true) {
            const std::optional<Engine::Vector2> point = FindPressPoint(name);
            if (!point && shown) {
                return;
            }
            if (Now() >= end) {
                throw Error(shown ? Format("\"{0}\" still showed after {1} s of taps.", name, seconds)
                                  : Format("No active object named \"{0}\" showed within {1} s.", name, seconds));
            }
            if (!point) {
                Frame();
                continue;
            }
            shown = true;
            Tap(*point);
            for (double pause = Now() + fightPause - 1e-9; Now() < pause && FindPressPoint(name);) {
                Frame();
            }
        }
    }

    /// The screen point of the first active object of that name in the open scenes, if a camera sees it.
    std::optional<Engine::Vector2> FindInWorld(const std::string& name) const {
        const Engine::Camera* camera = Engine::Camera::FindMain();
        const Engine::Object* found = nullptr;
        for (const Engine::Scene* scene : application.GetWorld().GetScenes()) {
            for (std::size_t i = 0; i < scene->GetRootCount() && found == nullptr; ++i) {
                scene->GetRoot(i).VisitTree(false, [&](const Engine::Object& object) {
                    if (!object.IsHidden() && object.GetName() == name) {
                        found = &object;
                    }
                    return found == nullptr;
                });
            }
        }
        if (camera == nullptr || found == nullptr) {
            return std::nullopt;
        }
        const Engine::Vector3 point = camera->WorldToScreenPoint(found->GetTransform().GetPosition());
        return point.z > 0.0F ? std::optional(Engine::Vector2(point)) : std::nullopt;
    }

    /// Presses at the start, moves a step in each frame so as to arrive after `seconds`, and releases there.
    void Drag(Engine::Vector2 from, Engine::Vector2 to, double seconds) {
        Pointer(Engine::PointerEvent::Kind::Move, from);
        Pointer(Engine::PointerEvent::Kind::Down, from);
        Frame();
        const int steps = std::max(1, static_cast<int>(std::lround(seconds * 60.0)));
        for (int step = 1; step <= steps; ++step) {
            Pointer(Engine::PointerEvent::Kind::Move, glm::mix(from, to, static_cast<float>(step) / steps));
            Frame();
        }
        Pointer(Engine::PointerEvent::Kind::Up, to);
        Frame();
    }

    /// Taps what the level offers to shoot, the nearest first, until a result window opens, or `untilTheEnd` until
    /// the level has ended in any way.
    void Fight(double seconds, bool untilTheEnd = false) {
        const double end = Now() + seconds - 1e-9;
        while (!std::ranges::any_of(resultWindows, [this](std::string_view name) { return IsWindowShown(name); }) &&
               (!untilTheEnd || IsLevelRunning())) {
            if (Now() >= end) {
                throw Error(Format("No result window opened within {0} s of fighting.", seconds));
            }
            if (const std::optional<Engine::Vector2> target = PickFightTarget()) {
                Tap(*target);
                Wait(fightPause);
            } else {
                Frame();
            }
        }
    }

    /// Where the nearest target on screen shows: an enemy that has woken, or another camera target while it is
    /// worth looking at, such as a chest, or an ability once its point lets it be hit; none where a tap would land
    /// on the interface. An ability waits ahead from the level's start, and taps at it would shoot at the points
    /// the player has not reached yet.
    std::optional<Engine::Vector2> PickFightTarget() {
        const Engine::Camera* camera = Engine::Camera::FindMain();
        if (camera == nullptr) {
            return std::nullopt;
        }
        const Engine::ScreenSize size = application.GetScreenSize();
        std::optional<Engine::Vector2> nearest;
        float nearestDistance = std::numeric_limits<float>::max();
        for (Vortane::Game::ICameraTarget* target :
             application.GetWorld().FindComponents<Vortane::Game::ICameraTarget>()) {
            const auto* enemy = dynamic_cast<const Vortane::Game::EnemyCharacterView*>(target);
            if (!target->IsActive() || (enemy != nullptr && enemy->Status != Vortane::Game::EnemyStatus::IsActive) ||
                !CanBeHitNow(*target)) {
                continue;
            }
            const auto* model = dynamic_cast<const Vortane::Game::IBoundedModel*>(target);
            const Engine::Vector3 world =
                model != nullptr ? model->GetBounds().centre : target->GetViewTarget().GetPosition();
            const Engine::Vector3 screen = camera->WorldToScreenPoint(world);
            if (screen.z <= 0.0F || screen.z >= nearestDistance || screen.x < 0.0F || screen.y < 0.0F ||
                screen.x > static_cast<float>(size.width) || screen.y > static_cast<float>(size.height) ||
                application.GetInterface().IsOverRaycastTarget(Engine::Vector2(screen))) {
                continue;
            }
            nearest = Engine::Vector2(screen);
            nearestDistance = screen.z;
        }
        return nearest;
    }

    /// False for an ability whose trigger does not take hits yet.
    static bool CanBeHitNow(const Vortane::Game::ICameraTarget& target) {
        const auto* ability = dynamic_cast<const Vortane::Game::CollectableAbility*>(&target);
        const Vortane::Game::DamageTrigger* trigger = ability != nullptr ? ability->damageTrigger.Get() : nullptr;
        return trigger == nullptr || trigger->IsActiveTarget();
    }

    /// Random taps, double taps and drags for that long, drawn from the run's seed, most of them on buttons that a
    /// tap would reach.
    void Monkey(double seconds) {
        const double end = Now() + seconds - 1e-9;
        while (Now() < end) {
            const float roll = monkeyRandom.Value();
            if (roll < monkeyButtonShare) {
                Tap(PickButton().value_or(AnyPoint()));
            } else if (roll < monkeyButtonShare + monkeyTapShare) {
                Tap(AnyPoint());
            } else if (roll < monkeyButtonShare + monkeyTapShare + monkeyDoubleTapShare) {
                const Engine::Vector2 point = AnyPoint();
                Tap(point);
                Tap(point);
            } else {
                const Engine::Vector2 from = AnyPoint();
                Drag(from, AnyPoint(), monkeyRandom.Range(0.1F, 0.6F));
            }
            const double pause = Now() + monkeyRandom.Range(monkeyShortestPause, monkeyLongestPause);
            while (Now() < std::min(pause, end)) {
                Frame();
            }
        }
    }

    Engine::Vector2 AnyPoint() {
        const Engine::ScreenSize size = application.GetScreenSize();
        return {monkeyRandom.Range(0.0F, static_cast<float>(size.width)),
                monkeyRandom.Range(0.0F, static_cast<float>(size.height))};
    }

    /// The middle of a button that may be used and that a tap there would reach first; none when there is none.
    std::optional<Engine::Vector2> PickButton() {
        std::vector<Engine::Vector2> reachable;
        for (Engine::Button* button : application.GetWorld().FindComponents<Engine::Button>()) {
            if (const std::optional<Engine::Vector2> middle = FindReachablePoint(*button)) {
                reachable.push_back(*middle);
            }
        }
        if (reachable.empty()) {
            return std::nullopt;
        }
        return reachable[static_cast<std::size_t>(monkeyRandom.Range(0, static_cast<int>(reachable.size())))];
    }

    /// The middle of a button that may be used, if a tap there would reach it first.
    std::optional<Engine::Vector2> FindReachablePoint(Engine::Button& button) {
        Engine::Interface& interface = application.GetInterface();
        const Engine::Vector2 screen = interface.GetScreenSize();
        auto* rect = button.GetObject().GetComponent<Engine::RectTransform>();
        if (rect == nullptr || !button.IsInteractable()) {
            return std::nullopt;
        }
        const auto corners = rect->GetWorldCorners();
        const Engine::Vector2 middle = Engine::Vector2(corners[0] + corners[2]) / 2.0F;
        if (middle.x < 0.0F || middle.y < 0.0F || middle.x > screen.x || middle.y > screen.y) {
            return std::nullopt;
        }
        const std::vector<Engine::InterfaceHit> hits = interface.Raycast(middle);
        if (hits.empty() || !IsWithin(hits.front().graphic->GetObject(), button.GetObject())) {
            return std::nullopt;
        }
        return middle;
    }

    static bool IsWithin(const Engine::Object& object, const Engine::Object& ancestor) {
        for (const Engine::Object* at = &object; at != nullptr; at = at->GetParent()) {
            if (at == &ancestor) {
                return true;
            }
        }
        return false;
    }

    /// Waits for home on an uncovered screen, chooses those crystals or a pair that crafts, and waits until the
    /// crafted weapon's level has started.
    void Craft(const std::vector<std::string>& crystals, double seconds) {
        const Engine::Ref<Vortane::Game::CraftingDeskController> desk = AwaitHome(seconds);
        const int started = CountStartedLevels();
        if (desk->IsInteractionLocked()) {
            if (!crystals.empty()) {
                throw Error("Home shows the weapon that was crafted before, so no crystal can be chosen now.");
            }
        } else if (crystals.empty()) {
            ChooseAnyPair(desk, seconds);
        } else {
            for (const std::string& crystal : crystals) {
                if (desk->IsInteractionLocked()) {
                    throw Error(Format("The desk crafts with {0} alone, so {1} cannot be chosen after it.",
                                       crystals.front(), crystal));
                }
                Choose(desk, FindDeskCrystal(*desk, crystal), seconds);
            }
            if (!desk->IsInteractionLocked()) {
                throw Error(Format("The desk waits for another crystal after {0}: choose one of {1}.",
                                   Engine::Join(crystals, " and "), Engine::Join(ListChoosable(*desk), ", ")));
            }
        }
        Await([&] { return CountStartedLevels() > started; }, seconds,
              Format("No level started within {0} s of the crafting.", seconds));
    }

    /// Home's desk once home is the active scene, uncovered, with no result window left open.
    Engine::Ref<Vortane::Game::CraftingDeskController> AwaitHome(double seconds) {
        Engine::Ref<Vortane::Game::CraftingDeskController> desk;
        Await(
            [&] {
                Vortane::Game::CraftingDeskController* found = FindShownHome();
                if (found != nullptr) {
                    desk = Engine::Ref(*found);
                }
                return found != nullptr;
            },
            seconds, Format("Home did not show within {0} s.", seconds));
        return desk;
    }

    Vortane::Game::CraftingDeskController* FindShownHome() {
        Vortane::Game::CraftingDeskController* desk = FindHomeDesk(application);
        if (desk == nullptr || IsCovered() || std::ranges::any_of(resultWindows, [this](std::string_view name) {
                return FindOpenWindow(name) != nullptr;
            })) {
            return nullptr;
        }
        return desk;
    }

    int CountStartedLevels() {
        const auto* attempts = application.GetContainer().TryResolve<Vortane::Game::IAttemptProvider>();
        return attempts != nullptr ? attempts->GetOverallStartedLevels() : 0;
    }

    /// The desk crystal of that id; an error that tells why a player could not tap it when none may be chosen.
    Vortane::Game::CraftingCrystalView& FindDeskCrystal(const Vortane::Game::CraftingDeskController& desk,
                                                        const std::string& id) {
        for (const Engine::Ref<Vortane::Game::CraftingCrystalView>& crystal : desk.GetCraftingCrystals()) {
            if (Vortane::Game::CraftingCrystalView* view = crystal.Get(); view != nullptr && view->CrystalId == id) {
                if (view->IsLocked()) {
                    throw Error(
                        Format("The crystal {0} cannot be chosen now: no receipt takes it with what lies "
                               "on the bench; choose one of {1}.",
                               id, Engine::Join(ListChoosable(desk), ", ")));
                }
                return *view;
            }
        }
        // Home's crystals lie on its planets, a planet's own in the order they are won.
        std::vector<std::string> all;
        const Engine::Object& home =
            desk.craftingScene.Get() != nullptr ? desk.craftingScene->GetObject() : desk.GetObject();
        for (const Vortane::Game::CraftingCrystalView* view :
             home.GetComponentsInChildren<Vortane::Game::CraftingCrystalView>(true)) {
            if (std::ranges::find(all, view->CrystalId) == all.end()) {
                all.push_back(view->CrystalId);
            }
        }
        if (std::ranges::find(all, id) != all.end()) {
            throw Error(Format("The crystal {0} is not owned, so home hides it from taps; choose one of {1}.", id,
                               Engine::Join(ListChoosable(desk), ", ")));
        }
        throw Error(Format("There is no crystal \"{0}\" at home; its crystals are {1}.", id, Engine::Join(all, ", ")));
    }

    /// The owned desk crystals that a tap may choose now, in the desk's order.
    static std::vector<std::string> ListChoosable(const Vortane::Game::CraftingDeskController& desk) {
        std::vector<std::string> ids;
        for (const Engine::Ref<Vortane::Game::CraftingCrystalView>& crystal : desk.GetCraftingCrystals()) {
            if (const Vortane::Game::CraftingCrystalView* view = crystal.Get(); view != nullptr && !view->IsLocked()) {
                ids.push_back(view->CrystalId);
            }
        }
        return ids;
    }

    /// Taps the desk's first crystal that may be chosen, then, while the desk waits for a second, the first that
    /// completes a receipt with it.
    void ChooseAnyPair(const Engine::Ref<Vortane::Game::CraftingDeskController>& desk, double seconds) {
        const auto permitted = [&desk]() -> Vortane::Game::CraftingCrystalView* {
            const auto& crystals = desk->SelectionPermittedCrystals;
            return crystals && !crystals->empty() ? crystals->front().Get() : nullptr;
        };
        Vortane::Game::CraftingCrystalView* previous = nullptr;
        for (int chosen = 0; chosen < 2 && !desk->IsInteractionLocked(); ++chosen) {
            // A tutorial of home lets one crystal alone be chosen, and may lead to the next one on another planet
            // by its arrow; a player follows its hand.
            if (previous != nullptr && permitted() == previous) {
                Await(
                    [&] {
                        if (permitted() != previous) {
                            return true;
                        }
                        if (const std::optional<Engine::Vector2> arrow =
                                IsCovered() ? std::nullopt : FindTutorialArrow()) {
                            Tap(*arrow);
                        }
                        Wait(tapRetryPause);
                        return permitted() != previous;
                    },
                    seconds, Format("Home's tutorial led to no other crystal within {0} s.", seconds));
            }
            Vortane::Game::CraftingCrystalView* next = permitted();
            for (const Engine::Ref<Vortane::Game::CraftingCrystalView>& crystal : desk->GetCraftingCrystals()) {
                if (next == nullptr && crystal && !crystal->IsLocked()) {
                    next = crystal.Get();
                    break;
                }
            }
            if (next == nullptr) {
                throw Error("No owned crystal on the desk takes part in a receipt, so nothing can be crafted.");
            }
            Choose(desk, *next, seconds);
            previous = next;
        }
        if (!desk->IsInteractionLocked()) {
            throw Error("The desk took two crystals and still waits for a choice.");
        }
    }

    /// Where the arrow that home's planet tutorial points at shows, while it may be tapped.
    std::optional<Engine::Vector2> FindTutorialArrow() {
        const auto* provider = application.GetContainer().TryResolve<Vortane::Game::IPlanetTutorialButtonProvider>();
        Vortane::Game::PlanetTutorialButton* button =
            provider != nullptr ? provider->GetPlanetTutorialButton() : nullptr;
        Engine::Button* arrow = button != nullptr ? button->Arrow.Get() : nullptr;
        if (arrow == nullptr || !arrow->GetObject().IsActive()) {
            return std::nullopt;
        }
        return FindReachablePoint(*arrow);
    }

    /// The index among home's planets of the one that the crystal lies on, or -1 when it lies on none.
    static int FindPlanetIndex(const Vortane::Game::CraftingDeskController& desk,
                               const Vortane::Game::CraftingCrystalView& crystal) {
        const Vortane::Game::PlanetsIterator* planets = desk.planetsIterator.Get();
        const auto* planet = crystal.GetObject().GetComponentInParent<Vortane::Game::CraftingPlanet>(true);
        if (planets == nullptr || planet == nullptr) {
            return -1;
        }
        const auto found = std::ranges::find_if(
            planets->Planets,
            [planet](const Engine::Ref<Vortane::Game::CraftingPlanet>& each) { return each.Get() == planet; });
        return found != planets->Planets.end() ? static_cast<int>(found - planets->Planets.begin()) : -1;
    }

    /// Whether home's cameras stand at the current planet, not on their way to it.
    static bool AreCamerasOnPlanet(const Vortane::Game::CraftingDeskController& desk) {
        const Vortane::Game::PlanetsIterator* planets = desk.planetsIterator.Get();
        const Engine::Transform* cameras = planets != nullptr ? planets->craftingCamerasParent.Get() : nullptr;
        return cameras == nullptr || std::abs(cameras->GetPosition().x - planets->GetPlanetX()) < 1e-3F;
    }

    static int CurrentPlanetIndex(const Vortane::Game::CraftingDeskController& desk) {
        const Vortane::Game::PlanetsIterator* planets = desk.planetsIterator.Get();
        return planets != nullptr ? planets->GetCurrentIndex() : -1;
    }

    /// Where to tap on the way to the planet that the crystal lies on: the planet panel's arrow towards it while
    /// that arrow may be used, else the arrow that the planet tutorial points at. None once the cameras are on
    /// their way to that planet or there.
    std::optional<Engine::Vector2> FindWayToPlanetOf(const Vortane::Game::CraftingDeskController& desk,
                                                     const Vortane::Game::CraftingCrystalView& crystal) {
        const int index = FindPlanetIndex(desk, crystal);
        const int current = CurrentPlanetIndex(desk);
        if (index >= 0 && index == current) {
            return std::nullopt;
        }
        const auto* panel = application.GetWorld().FindComponent<Vortane::Game::PlanetSelectionPanel>();
        if (index >= 0 && panel != nullptr) {
            const Vortane::Game::PlanetsCarouselButton* arrow =
                (index > current ? panel->nextButton : panel->previousButton).Get();
            Engine::Button* button = arrow != nullptr ? arrow->ButtonComponent.Get() : nullptr;
            if (const std::optional<Engine::Vector2> point =
                    button != nullptr ? FindReachablePoint(*button) : std::nullopt) {
                return point;
            }
        }
        return FindTutorialArrow();
    }

    /// Taps the crystal where it shows, again while the tap goes unheard, until the bench has taken it; then lets
    /// its copy fly there.
    void Choose(const Engine::Ref<Vortane::Game::CraftingDeskController>& desk,
                Vortane::Game::CraftingCrystalView& crystal, double seconds) {
        const Engine::Ref<Vortane::Game::CraftingCrystalView> target(crystal);
        const auto onBench = [&desk] {
            const Vortane::Game::CraftBench* bench = desk->craftBench.Get();
            return bench != nullptr ? bench->InsertedCrystalsAmount() : 0;
        };
        const int before = onBench();
        const auto taken = [&] { return !desk || !target || desk->IsInteractionLocked() || onBench() != before; };
        Await(
            [&] {
                if (taken()) {
                    return true;
                }
                if (!AreCamerasOnPlanet(*desk)) {
                    // A tap while the cameras move to another planet would land where the crystal no longer is.
                    Wait(tapRetryPause);
                    return false;
                }
                if (const std::optional<Engine::Vector2> point =
                        IsCovered() ? std::nullopt : FindCrystalPoint(application, *desk, *target)) {
                    Tap(*point);
                    if (taken()) {
                        return true;
                    }
                    Wait(tapRetryPause);
                } else if (const std::optional<Engine::Vector2> arrow =
                               IsCovered() ? std::nullopt : FindWayToPlanetOf(*desk, *target)) {
                    // The crystal lies on another planet: the panel's arrow, or the tutorial's, leads there.
                    Tap(*arrow);
                    Wait(tapRetryPause);
                }
                return false;
            },
            seconds, Format("The crystal {0} took no tap within {1} s.", crystal.CrystalId, seconds));
        if (!desk) {
            throw Error("Home went away while its crystals were being chosen.");
        }
        if (!desk->IsInteractionLocked()) {
            Wait(craftPause);
        }
    }

    /// Plays that many levels to the end and comes back home, from wherever the game stands: crafts at home, fights
    /// while a level runs, and presses the button of a result window (a failed level is played again) or of the
    /// settings. Fails when the game stands still for a while.
    void Play(int levels) {
        stallWatch = StallWatch{.progress = DescribeProgress(application), .since = Now()};
        // The watch ends with the command, also when it fails.
        const std::unique_ptr<std::optional<StallWatch>, void (*)(std::optional<StallWatch>*)> reset(
            &stallWatch, [](std::optional<StallWatch>* watch) { watch->reset(); });
        int played = 0;
        int failures = 0;
        while (true) {
            const int number = CurrentLevelNumber();
            if (const auto shown = std::ranges::find_if(
                    windowButtons, [this](const WindowButton& each) { return IsWindowShown(each.window); });
                shown != windowButtons.end()) {
                stallWatch->doing = Format("pressing {0} in {1}", shown->button, shown->window);
                PressInWindow(shown->window, shown->button);
                if (shown->result == Result::Completed) {
                    ++played;
                    failures = 0;
                    Engine::Log::Info("Played level {0} to the end, {1} of {2}.", number, played, levels);
                } else if (shown->result == Result::Failed && ++failures >= failuresInARow) {
                    throw Error(Format("Level {0} failed {1} times in a row.", number, failures));
                } else if (shown->result == Result::Failed) {
                    Engine::Log::Info("Level {0} failed; playing it again.", number);
                }
            } else if (FindShownHome() != nullptr) {
                if (played >= levels) {
                    return;
                }
                stallWatch->doing = Format("crafting for level {0}", number);
                Craft({}, noLimit);
            } else if (IsLevelRunning()) {
                stallWatch->doing = Format("fighting in level {0}", number);
                Fight(noLimit, true);
            } else {
                stallWatch->doing = Format("waiting between home and level {0}", number);
                Frame();
            }
        }
    }

    bool IsLevelRunning() {
        const auto* attempt = application.GetContainer().TryResolve<Vortane::Game::LevelAttempt>();
        return attempt != nullptr && attempt->IsRunning();
    }

    int CurrentLevelNumber() {
        const auto* levels = application.GetContainer().TryResolve<Vortane::Game::ILevelProvider>();
        return levels != nullptr ? levels->GetCurrentLevelNumber() : 0;
    }

    /// Taps the button of that name in the open window of that class, where it shows, until the window goes.
    void PressInWindow(std::string_view windowName, std::string_view buttonName) {
        Await(
            [&] {
                Vortane::Framework::Window* window = FindOpenWindow(windowName);
                if (window == nullptr) {
                    return true;
                }
                std::optional<Engine::Vector2> point;
                window->GetObject().VisitTree(false, [&](const Engine::Object& object) {
                    if (object.GetName() == buttonName) {
                        if (auto* button = object.GetComponent<Engine::Button>()) {
                            point = FindReachablePoint(*button);
                        }
                    }
                    return !point;
                });
                if (point && !IsCovered()) {
                    Tap(*point);
                    Wait(fightPause);
                }
                return false;
            },
            noLimit, "");
    }

    void UntilLog(const std::string& text, double seconds) {
        const std::size_t first = log.CountLines();
        const double end = Now() + seconds - 1e-9;
        while (!log.Holds(text, first)) {
            if (Now() >= end) {
                throw Error(Format("No line of the log held \"{0}\" within {1} s.", text, seconds));
            }
            Frame();
        }
    }

    void UntilWindow(const std::string& name, double seconds) {
        const double end = Now() + seconds - 1e-9;
        while (!IsWindowShown(name)) {
            if (Now() >= end) {
                throw Error(Format("No window {0} was open on an uncovered screen within {1} s.", name, seconds));
            }
            Frame();
        }
    }

    /// Whether a window of that class has opened and not begun to go, while neither a splash nor the screen fader
    /// covers the screen.
    bool IsWindowShown(std::string_view name) { return !IsCovered() && FindOpenWindow(name) != nullptr; }

    /// The name of the scene opened last, or nothing while none is open.
    std::string_view NewestScene() const {
        const std::vector<Engine::Scene*> scenes = application.GetWorld().GetScenes();
        return scenes.empty() ? std::string_view() : std::string_view(scenes.back()->GetName());
    }

    /// Whether a splash or the screen fader covers the screen.
    bool IsCovered() const {
        if (application.GetWorld().FindComponent<Vortane::Framework::SplashView>() != nullptr) {
            return true;
        }
        const auto* fader = application.GetWorld().FindComponent<Vortane::Game::Fader>();
        return fader != nullptr && fader->IsShowing();
    }

    /// The first window of that class that has opened and not begun to go, covered or not.
    Vortane::Framework::Window* FindOpenWindow(std::string_view name) {
        const auto* builder = application.GetContainer().TryResolve<Vortane::Framework::UiBuilder>();
        if (builder == nullptr) {
            return nullptr;
        }
        for (const Engine::Ref<Vortane::Framework::Window>& window : builder->GetCurrentWindows()) {
            if (window && window->GetType().GetShortName() == name && window->IsOpen()) {
                return window.Get();
            }
        }
        return nullptr;
    }

    /// The end with no shutdown, as when the system stops the game: no quit handlers, no writes.
    [[noreturn]] void Kill() {
        WriteStats();
        if (options.removeDataFolder) {
            std::error_code ignored;
            std::filesystem::remove_all(application.GetOptions().dataFolder, ignored);
        }
        std::fflush(nullptr);
        _exit(GetStatus());
    }

    void WriteStats() {
        if (options.stats.empty()) {
            return;
        }
        try {
            Engine::WriteFile(options.stats, Engine::ToJsonText(stats.ToJson(), 2) + "\n");
        } catch (const std::exception& failure) {
            Engine::Log::Error("The statistics were not written: {0}", failure.what());
        }
    }

    Engine::Application& application;
    const RunOptions& options;
    const LogRecord& log;
    RunStats stats;
    /// Apart from the game's own numbers, so that the game draws the same whether or not a monkey runs.
    Engine::Random monkeyRandom{application.GetSeed() ^ 0x6d6f6e6b6579ULL};
    std::optional<StallWatch> stallWatch;
    bool wasHome = false;
    bool failed = false;
};

}  // namespace

int RunScript(const Script& script, const RunOptions& options,
              const std::function<void(Engine::Application&)>& install) {
    const LogRecord log;
    bool failed = false;
    try {
        Engine::ApplicationOptions applicationOptions = options.application;
        applicationOptions.offscreenGraphics = true;
        applicationOptions.drawEveryFrame = !options.noRender;
        Engine::Application application(std::move(applicationOptions));
        ScriptRun run(application, options, log);
        try {
            install(application);
            for (const Command& command : script.commands) {
                try {
                    run.Execute(command);
                } catch (const std::exception& failure) {
                    Engine::Log::Error("{0}:{1}: {2}", script.file, command.line, failure.what());
                    run.SetFailed();
                    break;
                }
            }
        } catch (const std::exception& failure) {
            Engine::Log::Error("{0}", failure.what());
            run.SetFailed();
        }
        run.Finish();
        failed = run.HasFailed();
    } catch (const std::exception& failure) {
        Engine::Log::Error("{0}", failure.what());
        failed = true;
    }
    if (options.removeDataFolder) {
        std::error_code ignored;
        std::filesystem::remove_all(options.application.dataFolder, ignored);
    }
    // Counted after the application is gone, since tearing it down may log too.
    return failed || (log.HasErrors() && !options.allowErrors) ? 1 : 0;
}

}  // namespace Kestrova::Dev
