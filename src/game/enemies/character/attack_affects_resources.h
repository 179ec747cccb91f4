/*
 * Groups the materials and the particle template for enemy effects into one asset, which has data
 * fields and no behaviour of its own.
 */
#pragma once

#include <memory>

#include "engine/assets/content.h"
#include "engine/assets/template.h"
#include "engine/particles/particle_system.h"
#include "engine/render/material.h"
#include "engine/scene/type_builder.h"

namespace Kestrova::Vortane::Game {

/// The looks of burning, frozen and dead enemies, kept together for the designers.
class AttackAffectsResources final : public Engine::Asset {
public:
    static void Describe(Engine::TypeBuilder<AttackAffectsResources>& type) {
        // The strings are the field names handed to the type builder, separate from the C++
        // members: renaming a member does not rename its field.
        type.Field("burnMaterial", &AttackAffectsResources::burnMaterial)
            .Field("burnFx", &AttackAffectsResources::burnFx)
            .Field("frozenMaterial", &AttackAffectsResources::frozenMaterial)
            .Field("frozenInsideMaterial", &AttackAffectsResources::frozenInsideMaterial)
            .Field("deadMaterial", &AttackAffectsResources::deadMaterial)
            .Field("deadInsideMaterial", &AttackAffectsResources::deadInsideMaterial);
    }

    // Materials are held as shared pointers to const, so code that reads them here shares
    // ownership but cannot alter them through these pointers.
    std::shared_ptr<const Engine::Material> burnMaterial;
    Engine::Template<Engine::ParticleSystem> burnFx;
    std::shared_ptr<const Engine::Material> frozenMaterial;
    std::shared_ptr<const Engine::Material> frozenInsideMaterial;
    std::shared_ptr<const Engine::Material> deadMaterial;
    std::shared_ptr<const Engine::Material> deadInsideMaterial;
};

}  // namespace Kestrova::Vortane::Game
