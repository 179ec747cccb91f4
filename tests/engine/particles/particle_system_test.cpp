/*
 * Checks how a ParticleSystem emits, moves, ages and ends its particles. Most tests build a system
 * that emits nothing by itself, set the few values they are about, then call Play and Step by
 * hand, so that elapsed time is exact. The others let the application's loop do the stepping,
 * which works because the fixture attaches the particles to it. Results are read from the particle
 * list, the playing state, the stop callback or the life of the object.
 */
#include "engine/particles/particle_system.h"

#include <gtest/gtest.h>

#include "engine/particles/particles.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "support/test_world.h"

namespace Engine::Testing {
namespace {

/// A world whose particles step at the frame's Update point, and a system that keeps what it emits still and alive.
class ParticleSystems : public testing::Test {
protected:
    ParticleSystems() { Particles::Attach(app.loop); }

    // Callers add a rate or bursts, since the system has neither after this. Its particles live
    // for 100 seconds, so in tests that leave this alone the particle count equals the number
    // emitted. The duration of one second is the length of a cycle, after which bursts come round
    // again if the system loops.
    ParticleSystem& Make(Vector3 position = Vector3(0.0F)) {
        Object& object = CreateObject("Sparks");
        object.GetTransform().SetPosition(position);
        auto& system = object.AddComponent<ParticleSystem>();
        system.startLifetime = 100.0F;
        system.startSpeed = 0.0F;
        system.rateOverTime = 0.0F;
        system.duration = 1.0F;
        return system;
    }

    TestWorld app;
};

TEST_F(ParticleSystems, RateAndBurstsEmitWhatIsDueInGameTime) {
    struct Case {
        const char* name;
        float rate;
        std::vector<ParticleBurst> bursts;
        bool looping;
        float seconds;
        std::size_t expected;
    };
    // Rate: four steps of 0.125 s owe 1.25 particles each, 5 together, which is lost if fractions
    // are dropped. Looping bursts in 2.75 s: 2 at 0, 1 and 2 s, and 3 at 0.5, 1.5 and 2.5 s, so 6
    // + 9 = 15. Without looping: 10 from one second of rate plus a burst of 3, and nothing in the
    // two seconds after.
    const std::vector<Case> cases = {
        {"rate owes fractions across steps", 10.0F, {}, true, 0.5F, 5},
        {"a burst at the start fires in the first step", 0.0F, {{0.0F, 7}}, false, 0.1F, 7},
        {"bursts fire once per cycle", 0.0F, {{0.0F, 2}, {0.5F, 3}}, true, 2.75F, 15},
        {"a cycle that does not loop ends the emission", 10.0F, {{0.5F, 3}}, false, 3.0F, 13},
    };
    for (const Case& test : cases) {
        ParticleSystem& system = Make();
        system.rateOverTime = test.rate;
        system.bursts = test.bursts;
        system.looping = test.looping;
        system.Play();
        // Steps of 0.125 add up exactly in binary, and the small margin keeps rounding in the
        // limit from adding a step. A time of 0.1 s still takes one whole step.
        for (float passed = 0.0F; passed < test.seconds - 1e-4F; passed += 0.125F) {
            system.Step(0.125F);
        }
        EXPECT_EQ(system.GetParticleCount(), test.expected) << test.name;
        Destroy(system.GetObject());
    }
}

TEST_F(ParticleSystems, TheFrameLoopStepsSystemsThatPlayOnAwakeAndStopsWithTheTimeScale) {
    ParticleSystem& system = Make();
    system.rateOverTime = 60.0F;
    // Play is not called here; the system starts by itself. Thirty frames at 60 particles a second
    // give about 30, with one either way allowed for the first and last frame.
    app.Frames(30);
    EXPECT_TRUE(system.IsPlaying());
    EXPECT_NEAR(static_cast<float>(system.GetParticleCount()), 30.0F, 1.0F);

    app.GetClock().SetTimeScale(0.0F);
    const std::size_t before = system.GetParticleCount();
    app.Frames(30);
    EXPECT_EQ(system.GetParticleCount(), before);

    // Switched off before time runs again, so that no frame can step the system in between.
    system.GetObject().SetActive(false);
    app.GetClock().SetTimeScale(1.0F);
    app.Frames(30);
    EXPECT_EQ(system.GetParticleCount(), before) << "an inactive system does not step";
}

TEST_F(ParticleSystems, MaxParticlesCapsTheLiving) {
    ParticleSystem& system = Make();
    system.maxParticles = 5;
    // Far more is due than may live: 20 from the burst and 50 from half a second of rate.
    system.bursts = {{0.0F, 20}};
    system.rateOverTime = 100.0F;
    system.Play();
    system.Step(0.5F);
    EXPECT_EQ(system.GetParticleCount(), 5U);
}

TEST_F(ParticleSystems, StoppingLetsTheLivingFinishThenCallsBackOnce) {
    ParticleSystem& system = Make();
    system.playOnAwake = false;
    system.startLifetime = 1.0F;
    system.bursts = {{0.0F, 4}};
    system.stopAction = ParticleStopAction::Callback;
    int stopped = 0;
    system.Stopped.Add(static_cast<void*>(nullptr), [&stopped] { ++stopped; });
    // The loop runs while the system has not been told to play, which must not start it.
    app.Frames(3);
    EXPECT_FALSE(system.IsPlaying());

    system.Play();
    system.Step(0.25F);
    system.Stop();
    EXPECT_EQ(system.GetParticleCount(), 4U);
    // At most 0.75 s old, the particles are within their life of one second. The stopped system
    // still counts as playing while they live, and the callback has to wait.
    system.Step(0.5F);
    EXPECT_TRUE(system.IsPlaying());
    EXPECT_EQ(stopped, 0);
    // This brings them to at least one second, so the last particle goes and the callback comes in
    // the same step.
    system.Step(0.5F);
    EXPECT_EQ(system.GetParticleCount(), 0U);
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_EQ(stopped, 1);
    system.Step(1.0F);
    EXPECT_EQ(stopped, 1);

    // Clearing a stopped system ends it at the next step.
    system.Play();
    system.Step(0.1F);
    system.Stop();
    system.Clear();
    system.Step(0.01F);
    EXPECT_EQ(stopped, 2);
}

TEST_F(ParticleSystems, ASystemThatDoesNotLoopDestroysItsObjectAfterItsLastParticle) {
    ParticleSystem& system = Make();
    system.looping = false;
    system.duration = 0.5F;
    system.startLifetime = 1.0F;
    system.bursts = {{0.0F, 3}};
    system.stopAction = ParticleStopAction::Destroy;
    // The Ref turns false once the object is destroyed. The system reference dangles from then on,
    // so the end of the test looks at the Ref alone.
    const Ref<Object> object(system.GetObject());
    // At 0.9 s the emission has been over since 0.5 s, but the particles live to about 1 s and
    // hold the object. The next 0.2 s leads past that.
    app.RunFor(0.9);
    EXPECT_TRUE(object);
    app.RunFor(0.2);
    EXPECT_FALSE(object);
}

TEST_F(ParticleSystems, ShapesPlaceAndAimTheirParticles) {
    struct Case {
        ParticleShape shape;
        std::function<void(const ParticleSystem::Particle&)> check;
    };
    const std::vector<Case> cases = {
        {ParticleShape::Point,
         [](const ParticleSystem::Particle& p) {
             // The exact comparison holds as long as the step that emits a particle does not also
             // move it, since the speed here is 1.
             EXPECT_EQ(p.position, Vector3(0.0F));
             EXPECT_NEAR(glm::length(p.velocity), 1.0F, 1e-4F);
         }},
        {ParticleShape::Sphere,
         [](const ParticleSystem::Particle& p) {
             EXPECT_LE(glm::length(p.position), 2.0F + 1e-4F);
             // Near the centre the product comes close to zero, so rounding is given a little
             // room.
             EXPECT_GT(glm::dot(p.position, p.velocity), -1e-5F) << "outwards";
         }},
        {ParticleShape::Cone,
         [](const ParticleSystem::Particle& p) {
             EXPECT_FLOAT_EQ(p.position.z, 0.0F);
             EXPECT_LE(glm::length(Vector2(p.position)), 2.0F + 1e-4F);
             // At speed 1 the z part of the velocity is the cosine of the angle to the axis, so 30
             // degrees allows nothing below about 0.866.
             EXPECT_GE(p.velocity.z, std::cos(glm::radians(30.0F)) - 1e-4F) << "within the angle";
         }},
        {ParticleShape::Box,
         [](const ParticleSystem::Particle& p) {
             // Half of the box size (1, 2, 3) to either side of the centre.
             EXPECT_LE(std::abs(p.position.x), 0.5F);
             EXPECT_LE(std::abs(p.position.y), 1.0F);
             EXPECT_LE(std::abs(p.position.z), 1.5F);
             EXPECT_EQ(p.velocity, Vector3(0.0F, 0.0F, 1.0F));
         }},
    };
    for (const Case& test : cases) {
        ParticleSystem& system = Make();
        system.shape = test.shape;
        system.radius = 2.0F;
        system.angle = 30.0F;
        system.boxSize = {1.0F, 2.0F, 3.0F};
        system.startSpeed = 1.0F;
        system.bursts = {{0.0F, 200}};
        system.Play();
        system.Step(1e-6F);
        ASSERT_EQ(system.GetParticleCount(), 200U);
        Vector3 spread(0.0F);
        for (const ParticleSystem::Particle& particle : system.GetParticles()) {
            test.check(particle);
            // Keeps the largest distance from the centre along each axis. With 200 particles a
            // shape that has any width must reach beyond 0.3.
            spread = glm::max(spread, glm::abs(particle.position));
        }
        if (test.shape != ParticleShape::Point) {
            EXPECT_GT(spread.x, 0.3F) << "the particles are spread, not piled up";
        }
        Destroy(system.GetObject());
    }
}

TEST_F(ParticleSystems, StartValuesPickBetweenTheirEnds) {
    ParticleSystem& system = Make();
    system.startLifetime = ValueRange(2.0F, 4.0F);
    system.startSize = 0.5F;
    system.startColor = ColorRange(Color::Red(), Color::Blue());
    system.bursts = {{0.0F, 100}};
    system.Play();
    system.Step(0.01F);
    // Both start outside the range of 2 to 4, so the first particle replaces them.
    float lowest = 10.0F;
    float highest = 0.0F;
    for (const ParticleSystem::Particle& particle : system.GetParticles()) {
        lowest = std::min(lowest, particle.lifetime);
        highest = std::max(highest, particle.lifetime);
        EXPECT_FLOAT_EQ(particle.size, 0.5F);
        // One factor t blends the whole colour from red to blue, so red is 1 - t, blue is t, and
        // they add up to 1. Channels picked separately would not.
        EXPECT_NEAR(particle.color.r + particle.color.b, 1.0F, 1e-5F);
    }
    EXPECT_GE(lowest, 2.0F);
    EXPECT_LE(highest, 4.0F);
    // A hundred picks from a range two seconds wide should span more than half of it; a constant
    // lifetime fails.
    EXPECT_GT(highest - lowest, 1.0F);
}

TEST_F(ParticleSystems, GravityAndSpeedOverLifeMoveParticles) {
    ParticleSystem& system = Make();
    system.shape = ParticleShape::Box;
    system.boxSize = Vector3(0.0F);
    system.startSpeed = 2.0F;
    system.startLifetime = 10.0F;
    system.bursts = {{0.0F, 1}};
    system.gravity = 1.0F;
    system.Play();
    system.Step(1e-6F);
    // The tiny step before this emits the particle, and these hundred steps then move it for one
    // second.
    for (int i = 0; i < 100; ++i) {
        system.Step(0.01F);
    }
    const ParticleSystem::Particle& particle = system.GetParticles().front();
    EXPECT_NEAR(particle.position.z, 2.0F, 1e-3F);
    // The exact fall is 4.905 m. Stepping by 0.01 s can miss it by 9.81 * 0.01 / 2, about 0.05 m,
    // which the tolerance covers.
    EXPECT_NEAR(particle.position.y, -0.5F * 9.81F, 0.06F);

    // Half speed throughout halves the way gone.
    ParticleSystem& slow = Make();
    slow.shape = ParticleShape::Box;
    slow.boxSize = Vector3(0.0F);
    slow.startSpeed = 2.0F;
    slow.bursts = {{0.0F, 1}};
    slow.speedOverLife = Curve({{0.0F, 0.5F}, {1.0F, 0.5F}});
    slow.Play();
    slow.Step(1e-6F);
    slow.Step(1.0F);
    // 2 m/s * 0.5 * 1 s = 1 m.
    EXPECT_NEAR(slow.GetParticles().front().position.z, 1.0F, 1e-3F);
}

TEST_F(ParticleSystems, LocalParticlesFollowTheirObjectAndWorldParticlesStayBehind) {
    for (const ParticleSpace space : {ParticleSpace::Local, ParticleSpace::World}) {
        ParticleSystem& system = Make({1.0F, 0.0F, 0.0F});
        system.simulationSpace = space;
        system.shape = ParticleShape::Point;
        system.bursts = {{0.0F, 1}};
        system.Play();
        system.Step(0.01F);
        system.GetTransform().SetPosition({5.0F, 0.0F, 0.0F});
        // The particle sits at the system's origin, so the turn must not shift it in either space.
        system.GetTransform().SetEulerAngles({0.0F, 90.0F, 0.0F});
        const Vector3 world = system.ToWorld(system.GetParticles().front().position);
        // ToWorld takes the simulation space into account: the local particle has come along to x
        // = 5, the world one is still at x = 1.
        EXPECT_NEAR(world.x, space == ParticleSpace::Local ? 5.0F : 1.0F, 1e-4F);
        Destroy(system.GetObject());
    }
}

}  // namespace
}  // namespace Engine::Testing
