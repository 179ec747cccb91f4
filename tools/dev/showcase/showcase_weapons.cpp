/*
 * Fires a list of missile weapons in turn, one step of the list for each tap that finds a camera,
 * hands and weapons. The tap gives a ray and the ray a target point, as the hit or as the far end
 * of its reach. The list holds plain components, so the handler finds out which of two kinds the
 * next one is and calls that kind's attack with the target and the hands.
 */
#include "dev/showcase/showcase_weapons.h"

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/input_action.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "game/player/character/hands_view.h"
#include "game/player/weapons/exploding_missile_weapon.h"
#include "game/player/weapons/thunder_missiles.h"

namespace Kestrova::Dev {

using Vortane::Game::CooldownWeapon;
using Vortane::Game::ExplodingMissileWeapon;
using Vortane::Game::ThunderMissiles;

void ShowcaseWeapons::Describe(Engine::TypeBuilder<ShowcaseWeapons>& type) {
    type.Field("camera", &ShowcaseWeapons::camera)
        .Field("hands", &ShowcaseWeapons::hands)
        .Field("weapons", &ShowcaseWeapons::weapons)
        .Field("reach", &ShowcaseWeapons::reach);
}

ShowcaseWeapons::~ShowcaseWeapons() = default;

void ShowcaseWeapons::Start() {
    actions = Engine::InputActionSet::Create(Engine::Resources::Load<Engine::InputActionAsset>("InputActions"));
    actions->GetMap("Gameplay").GetAction("Tap").Performed.Add(this, &ShowcaseWeapons::OnTap);
    actions->Enable();
    Engine::Log::Info("The weapons are ready: each tap fires the next one where it points.");
}

void ShowcaseWeapons::OnTap(const Engine::InputAction& /*tap*/) {
    const Engine::Camera* view = camera.Get();
    // The check for an empty list also guards the remainder below, which cannot be taken by zero.
    if (view == nullptr || !hands || weapons.empty()) {
        return;
    }
    const Engine::Ray ray = view->ScreenPointToRay(Engine::Input::Current().GetPointerPosition());
    const std::optional<Engine::RaycastHit> hit = Engine::Physics::Current().Raycast(
        ray.origin, ray.direction, reach, Engine::LayerMask::Everything(), Engine::QueryTriggers::Ignore);
    const Engine::Vector3 target = hit ? hit->point : ray.GetPoint(reach);
    // The counter keeps growing and the remainder wraps it: three weapons are used as 0, 1, 2, 0.
    // It moves on before the kind is known, so an entry that is empty or of another kind uses up
    // its tap without a shot.
    Engine::Component* weapon = weapons[next++ % weapons.size()].Get();
    if (auto* exploding = dynamic_cast<ExplodingMissileWeapon*>(weapon)) {
        (void)exploding->PerformHandsDirectionAttack(target, *hands);
    } else if (auto* thunder = dynamic_cast<ThunderMissiles*>(weapon)) {
        (void)thunder->PerformHandsDirectionAttack(target, *hands);
    } else {
        return;
    }
    // A cast to a reference throws if it fails, so this line relies on both kinds above being
    // cooldown weapons. Other entries have already returned.
    Engine::Log::Info("{0} fires at {1}.", dynamic_cast<CooldownWeapon&>(*weapon).Id(),
                      hit ? hit->collider->GetObject().GetName() : std::string("the sky"));
}

}  // namespace Kestrova::Dev
