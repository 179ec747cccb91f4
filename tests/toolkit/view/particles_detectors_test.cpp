/*
 * Checks three kinds of component: placeholders that spawn particles and find them by id, a
 * detector that reports what its ray meets, and an aligner that steers a target along a path. The
 * placeholders load their template from a small content folder written for the test. In each case
 * the test sets the fields, runs frames and reads the events, the objects or the log.
 */
#include <gtest/gtest.h>

#include "engine/assets/content.h"
#include "engine/assets/resources.h"
#include "engine/core/files.h"
#include "engine/particles/particle_types.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/scene/layers.h"
#include "engine/scene/type_registry.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "support/log_capture.h"
#include "support/temporary_folder.h"
#include "support/test_world.h"
#include "toolkit/view/detectors.h"
#include "toolkit/view/particles_placeholder.h"

namespace Kestrova::Vortane::Toolkit {
namespace {

using Engine::Vector3;

// Two placeholders that spawn from one template, so that a test can see what they share and what
// each keeps to itself.
class Placeholders : public ::testing::Test {
protected:
    Placeholders() { tweens.Attach(app.loop); }

    // Called from a member's initialiser so that the types are registered and the template's file
    // is written before the content and the template below are initialised. It returns the
    // registry it was given, which lets that member be a reference to it.
    static Engine::TypeRegistry& Types(Engine::TypeRegistry& registry, const std::filesystem::path& folder) {
        Engine::AddParticleTypes(registry);
        Engine::WriteFile(folder / "Effects/Sparks.json",
                          R"({"name": "Sparks", "position": [0, 0.2, 0], "components": [{"type": "ParticleSystem"}]})");
        return registry;
    }

    // The order carries the setup: folder and registry, then the types and the file, then the
    // world, the content, the template and last the placeholders.
    const Engine::Testing::TemporaryFolder folder;
    Engine::TypeRegistry registry;
    Engine::TypeRegistry& types = Types(registry, folder.Get());
    const Engine::Layers layers{{"Default"}};
    Engine::Testing::TestWorld app;
    Engine::Tweens tweens{app.GetClock()};
    const Engine::Content content{folder.Get(), types};
    const Engine::Template<Engine::ParticleSystem> sparks =
        Engine::Resources::LoadTemplate<Engine::ParticleSystem>("Effects/Sparks");
    ParticlesPlaceholder& head = Engine::CreateObject("Head").AddComponent<ParticlesPlaceholder>();
    ParticlesPlaceholder& base = Engine::CreateObject("Base").AddComponent<ParticlesPlaceholder>();
};

TEST_F(Placeholders, IdsAreSharedByEveryPlaceholderAndRemovalForgetsThem) {
    const int first = head.SpawnParticles(sparks);
    const int second = base.SpawnParticles(sparks);
    // The ids come from one count, so the second placeholder goes on where the first stopped.
    EXPECT_EQ(second, first + 1);
    Engine::ParticleSystem* instance = head.GetParticles(first);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->GetObject().GetParent(), &head.GetObject());
    // The template's own offset of 0.2 is kept relative to the placeholder.
    EXPECT_EQ(instance->GetTransform().GetLocalPosition(), Vector3(0.0F, 0.2F, 0.0F));

    EXPECT_FALSE(head.RemoveParticles(second)) << "another placeholder's id";
    EXPECT_TRUE(head.RemoveParticles(first));
    EXPECT_FALSE(head.RemoveParticles(first));
    // Capturing starts here, so the list holds just the error of the lookup below.
    const Engine::Testing::LogCapture log;
    EXPECT_EQ(head.GetParticles(first), nullptr);
    EXPECT_EQ(log.GetTexts(Engine::Log::Level::Error),
              std::vector<std::string>{Engine::Format("There's no particles instance with id: {0}", first)});

    // An instance destroyed elsewhere stays recorded, and cannot be removed.
    Engine::World::Current().DestroyImmediate(base.GetParticles(second)->GetObject());
    EXPECT_FALSE(base.RemoveParticles(second));
}

TEST_F(Placeholders, ATimedSpawnGoesAfterItsRealTimeUnlessThePlaceholderGoesFirst) {
    // Game time stands still, so the spawn can end by real time alone.
    app.GetClock().SetTimeScale(0.0F);
    const int timed = head.SpawnParticles(sparks, 0.5F);
    const int other = base.SpawnParticles(sparks, 0.5F);
    // A reference that turns false once its instance is destroyed; the placeholder cannot be asked
    // for it after its own end.
    const Engine::Ref<Engine::ParticleSystem> kept(base.GetParticles(other));
    Engine::Destroy(base.GetObject());
    // At 0.45 s the spawn of 0.5 s is still there; at 0.55 s it is gone.
    app.RunFor(0.45);
    EXPECT_NE(head.GetParticles(timed), nullptr);
    app.RunFor(0.1);
    const Engine::Testing::LogCapture log;
    EXPECT_EQ(head.GetParticles(timed), nullptr);
    EXPECT_FALSE(kept);
    // Frames go on for a while after the placeholder and both instances are gone.
    app.RunFor(0.5);
}

/// Real physics, a wall 5 m ahead of an anchor that looks along +z.
class Detectors : public ::testing::Test {
protected:
    Detectors() {
        wall.SetSize({4.0F, 4.0F, 1.0F});
        // Centred at 5.5 and 1 m deep, the wall has its near face at z = 5.
        wall.GetTransform().SetPosition({0.0F, 0.0F, 5.5F});
        detector.rayAnchor = anchor;
        detector.detectionLayerMask = Engine::LayerMask::Everything();
        detector.detectionDistance = 10.0F;
        detector.ResultAvailabilityChanged.Add(&detector, [this](bool hit) { availability.push_back(hit); });
        detector.ResultUpdated.Add(&detector, [this](const Engine::RaycastHit& hit) { points.push_back(hit.point); });
    }

    const Engine::Layers layers{{"Default"}};
    Engine::Testing::TestWorld app;
    Engine::Physics physics{app.loop};
    Engine::BoxCollider& wall = Engine::CreateObject("Wall").AddComponent<Engine::BoxCollider>();
    Engine::Transform& anchor = Engine::CreateObject("Anchor").GetTransform();
    RaycastDetector& detector = Engine::CreateObject("Detector").AddComponent<RaycastDetector>();
    std::vector<bool> availability;
    std::vector<Vector3> points;
};

TEST_F(Detectors, ARayReportsItsHitOnceWhileThePointStaysAndItsLossOnTheFirstDisabledFrame) {
    app.Frames(2);
    EXPECT_TRUE(availability.empty()) << "disabled from the start: nothing to report";
    detector.SetIsEnabled(true);
    // Three frames with the same hit give one report of each kind.
    app.Frames(3);
    EXPECT_EQ(availability, std::vector<bool>{true});
    ASSERT_EQ(points.size(), 1U);
    EXPECT_NEAR(points[0].z, 5.0F, 1e-4F);

    // The near face moves to z = 3. The point is reported anew, but the availability is not, as
    // there was a hit before and there still is.
    wall.GetTransform().SetPosition({0.0F, 0.0F, 3.5F});
    app.Frames(2);
    ASSERT_EQ(points.size(), 2U);
    EXPECT_NEAR(points[1].z, 3.0F, 1e-4F);
    EXPECT_TRUE(detector.GetLastHitInfo().first);

    // The loss comes once over three frames, together with an update that carries an empty hit,
    // its point at the origin.
    detector.SetIsEnabled(false);
    app.Frames(3);
    EXPECT_EQ(availability, (std::vector<bool>{true, false}));
    ASSERT_EQ(points.size(), 3U);
    EXPECT_EQ(points[2], Vector3(0.0F));

    // Past its length the ray finds nothing.
    detector.detectionDistance = 2.0F;
    detector.SetIsEnabled(true);
    app.Frames(2);
    EXPECT_EQ(availability.size(), 2U);
    EXPECT_FALSE(detector.GetLastHitInfo().first);
}

TEST(PathAligner, TheTargetClosesItsShareOfTheHeadingErrorAndTheObjectStaysInTheCorridor) {
    Engine::Testing::TestWorld app;
    Engine::Transform& target = Engine::CreateObject("Player").GetTransform();
    auto& aligner = Engine::CreateObject("Aligner").AddComponent<TransformPathAligner>();
    aligner.targetTransform = target;
    // The object keeps the target's z, while x and y are held to the corridor: x = 2 becomes 0.5,
    // y = -1 becomes -0.05 and y = 4 becomes 3. In the last case the target is 0.2 aside and aims
    // 2 ahead, an error of atan(0.1), about 5.7 degrees, of which 60 % or 3.4 are corrected.
    const struct {
        Vector3 position;
        Vector3 placed;
        float yaw;
    } cases[] = {
        // Aiming 2 ahead from x = 2 is 45 degrees off: 60 % of it is corrected, toward -x.
        {{2.0F, -1.0F, 5.0F}, {0.5F, -0.05F, 5.0F}, 360.0F - 27.0F},
        {{0.0F, 1.0F, -3.0F}, {0.0F, 1.0F, -3.0F}, 0.0F},
        {{-0.2F, 4.0F, 0.0F}, {-0.2F, 3.0F, 0.0F}, std::atan(0.1F) * 0.6F * 180.0F / 3.14159265F},
    };
    for (const auto& test : cases) {
        target.SetPosition(test.position);
        // The aligner turned the target in the case before, so the heading is reset; one frame
        // then measures one correction.
        target.SetRotation(Engine::QuaternionIdentity());
        app.Frames();
        EXPECT_LT(glm::distance(aligner.GetTransform().GetPosition(), test.placed), 1e-5F) << test.position.x;
        // Angles are read from 0 to 360, so a turn of -27 degrees is expected as 333.
        EXPECT_NEAR(target.GetEulerAngles().y, test.yaw, 0.01F) << test.position.x;
    }
    // At x = 3 an active aligner would turn the target, so a yaw of exactly 0 shows that it was
    // left alone.
    aligner.SetIsActive(false);
    target.SetPosition({3.0F, 0.0F, 0.0F});
    target.SetRotation(Engine::QuaternionIdentity());
    app.Frames();
    EXPECT_EQ(target.GetEulerAngles().y, 0.0F);
}

}  // namespace
}  // namespace Kestrova::Vortane::Toolkit
