/*
 * Reads the state of the running game for scripted runs and changes none of it. The desk lookup
 * comes first: it gives null until home is ready, and FindCrystalPoint takes the desk as a
 * reference, so a caller has to test that result before asking for a tap point. DescribeProgress
 * makes the same lookup itself and leaves out the parts that do not exist yet. Nothing is kept
 * between calls, so each answer holds for the moment of the call.
 */
#include "dev/game_probe.h"

#include "engine/core/text.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "framework/ui/ui_builder.h"
#include "game/common/damage_handler.h"
#include "game/common/level_state.h"
#include "game/crafting/craft_bench.h"
#include "game/crafting/crafting_desk.h"
#include "game/crafting/crafting_scene.h"

namespace Kestrova::Dev {

using Vortane::Game::CraftingCrystalView;
using Vortane::Game::CraftingDeskController;

CraftingDeskController* FindHomeDesk(Engine::Application& application) {
    Engine::World& world = application.GetWorld();
    CraftingDeskController* desk = world.FindComponent<CraftingDeskController>();
    if (desk == nullptr || desk->GetObject().GetScene() != &world.GetActiveScene()) {
        return nullptr;
    }
    // The scene makes its player as it starts, in the frame in which the desk below it starts too and sorts out
    // the crystals that are not owned.
    const Vortane::Game::CraftingScene* scene = desk->craftingScene.Get();
    if (scene == nullptr || scene->GetPlayerCharacterView() == nullptr) {
        return nullptr;
    }
    return desk;
}

std::optional<Engine::Vector2> FindCrystalPoint(Engine::Application& application, const CraftingDeskController& desk,
                                                const CraftingCrystalView& crystal) {
    const auto* selector = desk.GetObject().GetComponent<Vortane::Game::CraftingCrystalsSelector>();
    if (selector == nullptr || crystal.IsLocked()) {
        return std::nullopt;
    }
    // The selector's own camera comes first, and the main camera stands in where none is assigned.
    const Engine::Camera* camera = selector->cam.Get() != nullptr ? selector->cam.Get() : Engine::Camera::FindMain();
    if (camera == nullptr) {
        return std::nullopt;
    }
    // The centre of the collider's bounds is preferred because an object's position may lie away
    // from the body that a tap has to hit.
    const Engine::Collider* collider = crystal.col.Get();
    const Engine::Vector3 world =
        collider != nullptr ? collider->GetBounds().centre : crystal.GetTransform().GetPosition();
    const Engine::Vector3 screen = camera->WorldToScreenPoint(world);
    const Engine::ScreenSize size = application.GetScreenSize();
    // A point behind the camera can still project to plausible x and y, so depth is tested too.
    // The edges count as inside: at a width of 1920, x = 1920 passes.
    if (screen.z <= 0.0F || screen.x < 0.0F || screen.y < 0.0F || screen.x > static_cast<float>(size.width) ||
        screen.y > static_cast<float>(size.height)) {
        return std::nullopt;
    }
    const Engine::Vector2 point(screen);
    // The selector itself is asked what this point chooses, and its answer is compared by address,
    // so an overlapping crystal gives none.
    return selector->FindCrystal(point) == &crystal ? std::optional(point) : std::nullopt;
}

std::string DescribeProgress(Engine::Application& application) {
    Engine::Container& container = application.GetContainer();
    std::string line;
    if (const CraftingDeskController* desk = FindHomeDesk(application)) {
        const Vortane::Game::CraftBench* bench = desk->craftBench.Get();
        line += Engine::Format("home {0} {1} {2}; ", bench != nullptr ? bench->InsertedCrystalsAmount() : 0,
                               desk->IsInteractionLocked(), desk->HasEndedCrafting());
    }
    if (const auto* attempts = container.TryResolve<Vortane::Game::IAttemptProvider>()) {
        line += Engine::Format("started {0}; ", attempts->GetOverallStartedLevels());
    }
    if (const auto* state = container.TryResolve<Vortane::Game::ILevelStateProvider>()) {
        line += Engine::Format("state {0}; ", static_cast<int>(state->GetCurrentState()));
    }
    int health = 0;
    for (const Vortane::Game::DamageHandler* handler :
         application.GetWorld().FindComponents<Vortane::Game::DamageHandler>()) {
        health += handler->CurrentHealth();
    }
    line += Engine::Format("health {0}; windows", health);
    if (const auto* builder = container.TryResolve<Vortane::Framework::UiBuilder>()) {
        for (const Engine::Ref<Vortane::Framework::Window>& window : builder->GetCurrentWindows()) {
            // A reference in the list may no longer lead to a window; such an entry is passed
            // over.
            if (const Vortane::Framework::Window* open = window.Get()) {
                // The mark for a window that is listed but not open makes the line change when
                // closing starts, not just when the window leaves the list.
                line += Engine::Format(" {0}{1}", open->GetType().GetShortName(), open->IsOpen() ? "" : "(going)");
            }
        }
    }
    return line;
}

}  // namespace Kestrova::Dev
