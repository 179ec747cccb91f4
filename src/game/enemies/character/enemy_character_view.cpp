/*
 * Carries an enemy through waiting, active and dead and tells listeners about it; SetWaiting and
 * SetActiveTarget both refuse to leave death. Death arrives through the damage handler's event,
 * hooked up on creation, and is passed on as OnDied. A separate component scales that same
 * handler's health by the level's multiplier when it starts.
 */
#include "game/enemies/character/enemy_character_view.h"

#include <cmath>

#include "game/enemies/character/enemy_effects_view.h"
#include "game/enemies/character/entity_affects_target.h"
#include "game/enemies/character/entity_movement.h"
#include "game/enemies/character/standard_enemy_animator.h"
#include "game/enemies/effects/effects_starter.h"
#include "toolkit/view/ragdoll.h"

namespace Kestrova::Vortane::Game {

// The target is not registered here, so it comes only from SetActiveTarget or
// SetTargetViewTransform at run time.
void EnemyCharacterView::Describe(Engine::TypeBuilder<EnemyCharacterView>& type) {
    type.Field("enemyId", &EnemyCharacterView::id)
        .Field("damageHandler", &EnemyCharacterView::damageHandler)
        .Field("ragdoll", &EnemyCharacterView::ragdoll)
        .Field("animator", &EnemyCharacterView::animator)
        .Field("movement", &EnemyCharacterView::movement)
        .Field("effectsView", &EnemyCharacterView::effectsView)
        .Field("effectsStarter", &EnemyCharacterView::effectsStarter)
        .Field("render", &EnemyCharacterView::render)
        .Field("Status", &EnemyCharacterView::Status)
        .Field("characterAffectTarget", &EnemyCharacterView::characterAffectTarget)
        .Field("Specification", &EnemyCharacterView::Specification);
}

void EnemyCharacterView::Created() {
    // Without a damage handler nothing is subscribed, and this class then never sets the dead
    // status itself.
    if (DamageHandler* health = damageHandler.Get()) {
        health->OnDeath.Add(this, &EnemyCharacterView::OnDeath);
    }
}

void EnemyCharacterView::OnDeath() {
    // Set before the event, so a listener that asks IsActive() already gets false.
    Status = EnemyStatus::IsDead;
    OnDied.Raise(*this);
}

void EnemyCharacterView::SetWaiting() {
    if (Status != EnemyStatus::IsDead) {
        // Only death is refused: an active enemy goes back to waiting and keeps its target.
        Status = EnemyStatus::IsWaiting;
    }
}

void EnemyCharacterView::SetActiveTarget(Engine::Transform& target) {
    // A late activation (a preview fight, a point starting as its last enemy falls) must not raise the dead.
    if (Status == EnemyStatus::IsDead) {
        return;
    }
    // Target and status are both in place before the event, since a listener may read either one
    // straight away.
    targetViewTransform = target;
    Status = EnemyStatus::IsActive;
    OnActivated.Raise();
}

void EnemyCharacterView::UpdateMaterial(std::shared_ptr<const Engine::Material> material) {
    Engine::Renderer* renderer = render.Get();
    if (material == nullptr || renderer == nullptr) {
        return;
    }
    renderer->SetMaterial(0, std::move(material));
}

Engine::Bounds EnemyCharacterView::GetBounds() const {
    const Engine::Renderer* renderer = render.Get();
    return renderer != nullptr ? renderer->GetBounds() : Engine::Bounds{GetTransform().GetPosition(), {}};
}

void EnemyHealthConfigModifier::Describe(Engine::TypeBuilder<EnemyHealthConfigModifier>& type) {
    type.Inject(&EnemyHealthConfigModifier::LevelProvider).Field("enemyView", &EnemyHealthConfigModifier::enemyView);
}

void EnemyHealthConfigModifier::Start() {
    const ILevelProvider* provider = LevelProvider.Get();
    EnemyCharacterView* view = enemyView.Get();
    DamageHandler* health = view != nullptr ? view->GetDamageHandler() : nullptr;
    if (provider == nullptr || health == nullptr) {
        return;
    }
    const LevelConfig* config = provider->GetCurrentLevel().Config;
    if (config == nullptr) {
        return;
    }
    // The product is rounded up only for a real fraction: 1.1 times 100 is 110, not the 111 of its float noise.
    const double scaled = static_cast<double>(config->EnemyHealthMultiplier) * health->CurrentHealth();
    // Taking off 1e-4 before rounding up drops float noise but keeps real fractions: 1.25 times 90
    // is 112.5, becomes 112.4999 and rounds up to 113. The base is the health held when Start
    // runs.
    health->SetMaxHealth(static_cast<int>(std::ceil(scaled - 1e-4)), true);
}

}  // namespace Kestrova::Vortane::Game
