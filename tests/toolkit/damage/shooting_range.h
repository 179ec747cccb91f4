#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/inject/container.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/scene/layers.h"
#include "engine/scene/object.h"
#include "engine/scene/type_registry.h"
#include "engine/tween/tweens.h"
#include "support/log_capture.h"
#include "support/temporary_folder.h"
#include "support/test_world.h"
#include "toolkit/damage/attack_receiver.h"
#include "toolkit/damage/struck.h"

namespace Kestrova::Vortane::Toolkit::Testing {

/// A small range in real physics at 60 frames a second, looking along +z from the origin, on the layers Default,
/// Enemy and Wall, with tweens and a container that injects what is made. A fixture over it registers its types,
/// binds what it needs and starts the container; its templates go into `folder`.
class ShootingRange : public ::testing::Test {
protected:
    static constexpr int enemyLayer = 1;
    static constexpr int wallLayer = 2;
    static constexpr double frame = Engine::Testing::TestWorld::frameSeconds;

    ShootingRange() {
        tweens.Attach(app.loop);
        app.world.SetDefaultInjector([this](Engine::Object& object) { container.Inject(object); });
    }

    /// A receiver of a body and a head, spheres of radius 0.5, whose body's near surface is `distance` ahead and
    /// `side` metres to the right.
    Struck& ImpAt(float distance, float side = 0.0F, std::string name = "Imp") {
        Engine::Object& imp = Engine::CreateObject(std::move(name));
        imp.SetLayer(enemyLayer);
        imp.GetTransform().SetPosition({side, 0.0F, distance + 0.5F});
        imp.AddComponent<Engine::SphereCollider>();
        Struck& struck = imp.AddComponent<Struck>();
        imp.AddComponent<AttackReceiver>();
        Engine::Object& head = Engine::CreateObject("Head", &imp);
        head.SetLayer(enemyLayer);
        head.GetTransform().SetLocalPosition({0.0F, 0.6F, 0.0F});
        head.AddComponent<Engine::SphereCollider>();
        return struck;
    }
    /// A wall 8 m wide and 4 m high whose face is `distance` ahead.
    Engine::Object& WallAt(float distance) {
        Engine::Object& wall = Engine::CreateObject("Wall");
        wall.SetLayer(wallLayer);
        wall.GetTransform().SetPosition({0.0F, 0.0F, distance + 0.5F});
        wall.AddComponent<Engine::BoxCollider>().SetSize({8.0F, 4.0F, 1.0F});
        return wall;
    }

    const Engine::Testing::LogCapture log;
    const Engine::Testing::TemporaryFolder folder;
    Engine::TypeRegistry types;
    const Engine::Layers layers{{"Default", "Enemy", "Wall"}};
    Engine::Testing::TestWorld app;
    Engine::Physics physics{app.loop};
    Engine::Tweens tweens{app.GetClock()};
    Engine::Container container;
};

}  // namespace Kestrova::Vortane::Toolkit::Testing
