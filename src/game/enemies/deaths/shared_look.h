#pragma once

#include <memory>

#include "engine/assets/template.h"
#include "engine/async/ref.h"
#include "engine/particles/particle_system.h"
#include "engine/render/material.h"
#include "engine/scene/type_builder.h"

namespace Kestrova::Vortane::Toolkit {
class MaterialParameterController;
class ParametrizedMeshesController;
}  // namespace Kestrova::Vortane::Toolkit

namespace Kestrova::Vortane::Game {

class EnemyAffectEmotionView;
class EnemyCharacterView;
class EnemyEffectsView;
class EntityEffectsState;

/// Shows one of the enemy's moods, such as `&EnemyAffectEmotionView::SetBurning`; nothing without a face or an enemy.
void ShowFace(const EntityEffectsState& state, void (EnemyAffectEmotionView::*face)());

/// One instance of the particles at the head, then at the left and the right elbow; nothing for an empty template.
void SpawnAtHeadAndElbows(EnemyEffectsView& view, const Engine::Template<Engine::ParticleSystem>& particles);

/// The current choice of an overlay controller (frost, gold, web); null where the enemy has none.
Toolkit::MaterialParameterController* SelectedOverlay(
    const Engine::Ref<Toolkit::ParametrizedMeshesController>& overlay);

/// Animates the moves-speed multiplier back to `value`, but never raises it on a dead enemy: a corpse does not walk.
void RestoreMovesSpeed(EnemyCharacterView& enemy, float value);

/// Flames on a clean body: the burning face, every earlier look off, the burning material on the main slots and
/// flames at the head and elbows.
struct FireLook {
    template <class T>
    static void DescribeOn(Engine::TypeBuilder<T>& type) {
        type.Field("burningFxPrefab", &FireLook::burningFxPrefab).Field("burningMaterial", &FireLook::burningMaterial);
    }
    void PutOn(const EntityEffectsState& state) const;

    Engine::Template<Engine::ParticleSystem> burningFxPrefab;
    std::shared_ptr<const Engine::Material> burningMaterial;
};

/// Frost over what is there: the freezing face, the frozen overlay rising and the frozen material on the main slots.
/// Earlier particles stay.
struct IceLook {
    template <class T>
    static void DescribeOn(Engine::TypeBuilder<T>& type) {
        type.Field("frozenMaterial", &IceLook::frozenMaterial);
    }
    void PutOn(const EntityEffectsState& state) const;
    /// The overlay sinks and the main materials come back.
    void TakeOff(const EntityEffectsState& state) const;

    std::shared_ptr<const Engine::Material> frozenMaterial;
};

/// Lightning on a clean body: the electrocuted face, the shaking animation, every earlier look off, the glowing
/// body and skeleton, sparks at the head and elbows and a discharge at the feet.
struct ThunderLook {
    template <class T>
    static void DescribeOn(Engine::TypeBuilder<T>& type) {
        type.Field("electroFxPrefab", &ThunderLook::electroFxPrefab)
            .Field("baseFxPrefab", &ThunderLook::baseFxPrefab)
            .Field("bodyEffectMaterial", &ThunderLook::bodyEffectMaterial)
            .Field("skeletonEffectMaterial", &ThunderLook::skeletonEffectMaterial);
    }
    void PutOn(const EntityEffectsState& state) const;
    /// The shaking stops and the skeleton's own materials come back.
    void TakeOff(const EntityEffectsState& state) const;

    Engine::Template<Engine::ParticleSystem> electroFxPrefab;
    Engine::Template<Engine::ParticleSystem> baseFxPrefab;
    std::shared_ptr<const Engine::Material> bodyEffectMaterial;
    std::shared_ptr<const Engine::Material> skeletonEffectMaterial;
};

}  // namespace Kestrova::Vortane::Game
