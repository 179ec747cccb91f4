#include "game/enemies/deaths/dragon_death_states.h"

#include "engine/async/waits.h"
#include "engine/core/errors.h"
#include "engine/physics/rigidbody.h"
#include "game/common/required.h"
#include "game/enemies/character/enemy_character_view.h"
#include "game/enemies/character/enemy_effects_view.h"
#include "game/enemies/character/entity_movement.h"
#include "game/enemies/character/standard_enemy_animator.h"
#include "game/enemies/deaths/shared_summon.h"
#include "toolkit/view/material_controllers.h"
#include "toolkit/view/ragdoll.h"

namespace Kestrova::Vortane::Game {

using Engine::Ref;
using Engine::Task;
using Engine::Vector3;

namespace {

/// Throws the body from a point of the breath toward the enemy's middle, as a change of velocity.
void PushFrom(EnemyCharacterView& enemy, Vector3 from, float force) {
    enemy.ragdoll->Push(from, Engine::Normalize(MiddleSpinePosition(enemy) - from), force,
                        Engine::ForceMode::VelocityChange);
}

/// A new dragon for the death's enemy, removed with the death's step until its attack point, from where it sees
/// itself away.
SummonedActor<DragonView> SummonFor(const EntityEffectsState& death, const Ref<DragonSpawner>& spawner) {
    return SummonedActor<DragonView>(Required(spawner, death, "dragonSpawner").SpawnDragon());
}

/// Calls the death's member when the death is still there.
template <class D>
std::function<void()> WhileThere(D& death, void (D::*step)(const Ref<DragonView>&), Ref<DragonView> dragon) {
    return [death = Ref<D>(&death), step, dragon = std::move(dragon)] {
        if (D* live = death.Get()) {
            (live->*step)(dragon);
        }
    };
}

}  // namespace

void BaseDragonDeathState::Describe(Engine::TypeBuilder<BaseDragonDeathState>& type) {
    type.Base<DissolveDeathState>()
        .Field("dragonSpawner", &BaseDragonDeathState::dragonSpawner)
        .Field("deathDelay", &BaseDragonDeathState::deathDelay)
        .Field("pushForce", &BaseDragonDeathState::pushForce)
        .Field("dragonScaleDownDuration", &BaseDragonDeathState::dragonScaleDownDuration)
        .Field("flameFx", &BaseDragonDeathState::flameFx)
        .Field("dragonDisappearSmoke", &BaseDragonDeathState::dragonDisappearSmoke);
}

void BaseDragonDeathState::Initialize(EnemyCharacterView& enemy) {
    DissolveDeathState::Initialize(enemy);
    BindDragonSpawner(dragonSpawner, enemy);
}

Task<> BaseDragonDeathState::Enter() {
    flames.clear();
    SetCompleted(false);
    const Ref<EnemyCharacterView> enemy = characterView;
    Required(enemy, *this, "characterView");
    if (useAnimations) {
        enemy->animator->PlayRandom(targetAnimatorStateNames);
    }
    SummonedActor<DragonView> dragon = SummonFor(*this, dragonSpawner);
    const Ref<DragonView> summoned = dragon.Get();
    co_await dragon->Attack(WhileThere(*this, &BaseDragonDeathState::ThrowFlame, summoned), DestroyDragon(summoned));
    dragon.Release();
    if (!enemy) {
        co_return;
    }
    co_await DissolveDeathState::Enter();
    co_await Engine::Seconds(deathDelay);
    if (enemy) {
        SetCompleted(true);
    }
}

void BaseDragonDeathState::ThrowFlame(const Ref<DragonView>& dragon) {
    DragonView* breathing = dragon.Get();
    EnemyCharacterView* enemy = CharacterView();
    if (breathing == nullptr || enemy == nullptr) {
        return;
    }
    for (const Ref<Engine::Transform>& anchor : breathing->AttackAnchors()) {
        if (Engine::Transform* from = anchor.Get()) {
            flames.push_back(BreatheFrom(flameFx, *from, MiddleSpinePosition(*enemy)));
            PushFrom(*enemy, from->GetPosition(), pushForce);
        }
    }
}

std::function<void()> BaseDragonDeathState::DestroyDragon(const Ref<DragonView>& dragon) {
    // The dragon goes even where this death has gone first; its flames then go with it.
    return ShrinkAway(dragon, dragonDisappearSmoke, dragonScaleDownDuration, [death = Ref<BaseDragonDeathState>(this)] {
        BaseDragonDeathState* live = death.Get();
        if (live == nullptr) {
            return;
        }
        for (const Engine::Spawned<DespawnParticles>& flame : live->flames) {
            if (DespawnParticles* out = flame.Get()) {
                out->ForceDespawn();
            }
        }
    });
}

void DragonPoisonDeathState::Describe(Engine::TypeBuilder<DragonPoisonDeathState>& type) {
    type.Base<DissolveDeathState>()
        .Field("dragonSpawner", &DragonPoisonDeathState::dragonSpawner)
        .Field("deathDelay", &DragonPoisonDeathState::deathDelay)
        .Field("pushForce", &DragonPoisonDeathState::pushForce)
        .Field("dragonScaleDownDuration", &DragonPoisonDeathState::dragonScaleDownDuration)
        .Field("flameFx", &DragonPoisonDeathState::flameFx)
        .Field("dragonDisappearSmoke", &DragonPoisonDeathState::dragonDisappearSmoke);
}

void DragonPoisonDeathState::Initialize(EnemyCharacterView& enemy) {
    DissolveDeathState::Initialize(enemy);
    BindDragonSpawner(dragonSpawner, enemy);
}

Task<> DragonPoisonDeathState::Enter() {
    SetCompleted(false);
    const Ref<EnemyCharacterView> enemy = characterView;
    Required(enemy, *this, "characterView");
    if (useAnimations) {
        enemy->animator->PlayRandom(targetAnimatorStateNames);
    }
    SummonedActor<DragonView> dragon = SummonFor(*this, dragonSpawner);
    const Ref<DragonView> summoned = dragon.Get();
    co_await dragon->Attack(WhileThere(*this, &DragonPoisonDeathState::ThrowFlame, summoned),
                            ShrinkAway(summoned, dragonDisappearSmoke, dragonScaleDownDuration));
    dragon.Release();
    if (!enemy) {
        co_return;
    }
    co_await DissolveDeathState::Enter();
    co_await Engine::Seconds(deathDelay);
    if (enemy) {
        SetCompleted(true);
    }
}

void DragonPoisonDeathState::ThrowFlame(const Ref<DragonView>& dragon) {
    DragonView* spitting = dragon.Get();
    EnemyCharacterView* enemy = CharacterView();
    if (spitting == nullptr || enemy == nullptr) {
        return;
    }
    if (spitting->AttackAnchors().empty() || !spitting->AttackAnchors().front()) {
        throw Engine::Error(
            Engine::Format("The poison dragon \"{0}\" has no attack anchor to spit from: give its "
                           "AttackAnchors at least one.",
                           spitting->GetObject().GetPath()));
    }
    Engine::Transform& from = *spitting->AttackAnchors().front();
    (void)BreatheFrom(flameFx, from, MiddleSpinePosition(*enemy));
    PushFrom(*enemy, from.GetPosition(), pushForce);
}

void IceDragonDeathState::Describe(Engine::TypeBuilder<IceDragonDeathState>& type) {
    type.Base<FracturingDeathState>()
        .Field("dragonSpawner", &IceDragonDeathState::dragonSpawner)
        .Field("dragonScaleDownDuration", &IceDragonDeathState::dragonScaleDownDuration);
    IceLook::DescribeOn(type);
    type.Field("dragonDisappearSmoke", &IceDragonDeathState::dragonDisappearSmoke);
}

void IceDragonDeathState::Initialize(EnemyCharacterView& enemy) {
    FracturingDeathState::Initialize(enemy);
    BindDragonSpawner(dragonSpawner, enemy);
}

Task<> IceDragonDeathState::Enter() {
    // Frozen stiff, so the face is the freezing one and not the dead one.
    SetCompleted(false);
    (void)Required(characterView, *this, "characterView").movement->ChangeMovesSpeedMultiplierTo(0.0F);
    IceLook::PutOn(*this);
    SummonedActor<DragonView> dragon = SummonFor(*this, dragonSpawner);
    co_await dragon->Attack(
        [death = Ref<IceDragonDeathState>(this)] {
            if (IceDragonDeathState* live = death.Get()) {
                live->Fracture();
            }
        },
        ShrinkAway(dragon.Get(), dragonDisappearSmoke, dragonScaleDownDuration));
    dragon.Release();
}

Engine::FireAndForget IceDragonDeathState::Fracture() {
    if (CharacterView() == nullptr) {
        co_return;
    }
    co_await PerformSequentialTransitionView();
    SetCompleted(true);
}

void MetalDragonDeathState::Describe(Engine::TypeBuilder<MetalDragonDeathState>& type) {
    type.Base<FracturingDeathState>()
        .Field("dragonSpawner", &MetalDragonDeathState::dragonSpawner)
        .Field("deathDelay", &MetalDragonDeathState::deathDelay)
        .Field("delayBeforeFlame", &MetalDragonDeathState::delayBeforeFlame)
        .Field("dragonScaleDownDuration", &MetalDragonDeathState::dragonScaleDownDuration)
        .Field("metalMaterial", &MetalDragonDeathState::metalMaterial)
        .Field("flameFx", &MetalDragonDeathState::flameFx)
        .Field("dragonDisappearSmoke", &MetalDragonDeathState::dragonDisappearSmoke);
}

void MetalDragonDeathState::Initialize(EnemyCharacterView& enemy) {
    FracturingDeathState::Initialize(enemy);
    BindDragonSpawner(dragonSpawner, enemy);
}

Task<> MetalDragonDeathState::Enter() {
    SetCompleted(false);
    const Ref<EnemyCharacterView> enemy = characterView;
    Required(enemy, *this, "characterView");
    Freeze();
    SummonedActor<DragonView> dragon = SummonFor(*this, dragonSpawner);
    const Ref<DragonView> summoned = dragon.Get();
    // The breath comes early in the attack; the body breaks at its attack point.
    Task<> attack = dragon->Attack(
        [death = Ref<MetalDragonDeathState>(this)] {
            if (MetalDragonDeathState* live = death.Get(); live != nullptr && live->CharacterView() != nullptr) {
                (void)live->PerformSequentialTransitionView();
            }
        },
        ShrinkAway(summoned, dragonDisappearSmoke, dragonScaleDownDuration));
    co_await Engine::Seconds(delayBeforeFlame);
    ThrowFlame(summoned);
    co_await attack;
    dragon.Release();
    co_await Engine::Seconds(deathDelay);
}

void MetalDragonDeathState::Freeze() const {
    ShowFace(*this, &EnemyAffectEmotionView::SetFreezing);
    EnemyCharacterView& enemy = *CharacterView();
    (void)enemy.movement->ChangeMovesSpeedMultiplierTo(0.0F);
    if (Toolkit::MaterialParameterController* shell = SelectedOverlay(enemy.effectsView->FrozenMeshesController)) {
        if (auto* own = shell->GetComponent<Toolkit::ModelMaterialsController>()) {
            own->ChangeMainMaterialsTo(metalMaterial);
        }
        (void)shell->ChangeToMax();
    }
    enemy.effectsView->MaterialsController->ChangeMainMaterialsTo(metalMaterial);
}

void MetalDragonDeathState::ThrowFlame(const Ref<DragonView>& dragon) const {
    const DragonView* breathing = dragon.Get();
    const EnemyCharacterView* enemy = CharacterView();
    if (breathing == nullptr || enemy == nullptr) {
        return;
    }
    for (const Ref<Engine::Transform>& anchor : breathing->AttackAnchors()) {
        if (Engine::Transform* from = anchor.Get()) {
            (void)BreatheFrom(flameFx, *from, MiddleSpinePosition(*enemy));
        }
    }
}

}  // namespace Kestrova::Vortane::Game
