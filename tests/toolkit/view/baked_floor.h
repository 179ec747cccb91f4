/*
 * Sets up a world with the engine's and the view's types registered, a floor collider and attached
 * animators, ready for a test to load baked templates into it. Time passes as a test calls Steps,
 * one physics step a frame.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/assets/content.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/platform/application.h"
#include "engine/render/render_assets.h"
#include "engine/scene/layers.h"
#include "engine/scene/object.h"
#include "engine/scene/type_registry.h"
#include "support/test_world.h"
#include "toolkit/view/view_types.h"

namespace Kestrova::Vortane::Toolkit::Testing {

/// The game's baked content over a square floor `floorSize` metres wide, with real physics stepped by frames of
/// 0.02 s and the animators attached.
class BakedFloor : public ::testing::Test {
protected:
    explicit BakedFloor(float floorSize) {
        Engine::AddEngineTypes(types);
        AddViewTypes(types);
        Engine::Animator::Attach(app.loop, app.GetClock());
        auto& floor = Engine::CreateObject("Floor").AddComponent<Engine::BoxCollider>();
        // The box is 1 m high and centred at -0.5, so its top lies at y = 0, where characters are
        // placed.
        floor.GetTransform().SetPosition({0.0F, -0.5F, 0.0F});
        floor.SetSize({floorSize, 1.0F, floorSize});
    }

    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            app.loop.RunFrame(Engine::Clock::physicsStep);
        }
    }

    // Initialisation follows this order: the loop exists before physics takes it, and the registry
    // before the content does.
    Engine::Layers layers{{"Default", "RagdollTriggers"}};
    Engine::Testing::TestWorld app;
    Engine::Physics physics{app.loop};
    Engine::TypeRegistry types;
    Engine::RenderAssets meshes;
    Engine::Content content{VORTANE_CONTENT, types};
};

}  // namespace Kestrova::Vortane::Toolkit::Testing
