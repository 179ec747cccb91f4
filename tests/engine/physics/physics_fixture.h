#pragma once

#include <gtest/gtest.h>

#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/layers.h"
#include "support/test_world.h"

namespace Engine::Testing {

/// A world with physics and a few named layers, stepped by the frame loop at 60 frames a second.
class PhysicsTest : public testing::Test {
protected:
    static constexpr int ground = 2;
    static constexpr int enemy = 3;

    Object& Make(std::string name, Vector3 position, Object* parent = nullptr) {
        Object& object = CreateObject(std::move(name), parent);
        object.GetTransform().SetPosition(position);
        return object;
    }
    template <class T>
    T& Add(std::string name, Vector3 position, Object* parent = nullptr) {
        return Make(std::move(name), position, parent).AddComponent<T>();
    }
    /// A static box, 10 by 1 by 10, whose top is at y = 0.
    BoxCollider& Floor() {
        auto& floor = Add<BoxCollider>("Floor", {0.0F, -0.5F, 0.0F});
        floor.SetSize({10.0F, 1.0F, 10.0F});
        return floor;
    }
    /// Physics steps of 0.02 s, run by frames.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            app.loop.RunFrame(Clock::physicsStep);
        }
    }

    Layers layers{{"Default", "", "Ground", "Enemy"}};
    TestWorld app;
    Physics physics{app.loop};
};

}  // namespace Engine::Testing
