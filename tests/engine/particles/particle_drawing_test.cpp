#include <gtest/gtest.h>

#include "engine/particles/particle_system.h"
#include "engine/particles/particles.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/scene/layers.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "support/test_world.h"

namespace Engine::Testing {
namespace {

/// A camera 10 m behind the origin looking along z, and still particles of one metre that live long.
class ParticleDrawing : public testing::Test {
protected:
    ParticleDrawing() {
        camera.GetTransform().SetPosition({0.0F, 0.0F, -10.0F});
        camera.cullingMask = LayerMask::Of(0);
    }

    ParticleSystem& Make(Vector3 position, std::shared_ptr<const Material> look, int count = 1) {
        Object& object = CreateObject("Sparks");
        object.GetTransform().SetPosition(position);
        auto& system = object.AddComponent<ParticleSystem>();
        system.playOnAwake = false;
        system.material = std::move(look);
        system.shape = ParticleShape::Box;
        system.boxSize = Vector3(0.0F);
        system.startSpeed = 0.0F;
        system.startLifetime = 10.0F;
        system.rateOverTime = 0.0F;
        system.duration = 100.0F;
        system.bursts = {{0.0F, count}};
        Restart(system);
        return system;
    }
    /// Emits the burst again, after the test has changed the start values.
    static void Restart(ParticleSystem& system) {
        system.Stop();
        system.Clear();
        system.Play();
        system.Step(1e-6F);
    }

    std::vector<DynamicBatch> Collect() {
        std::vector<DynamicBatch> batches;
        Particles::GetDrawSource().CollectDraws(camera, batches);
        return batches;
    }

    /// Every triangle of the batch turns its front to the camera.
    void ExpectFacingTheCamera(const DynamicBatch& batch) {
        const Vector3 eye = camera.GetTransform().GetPosition();
        for (std::size_t i = 0; i < batch.indices.size(); i += 3) {
            const Vector3 a = batch.vertices[batch.indices[i]].position;
            const Vector3 b = batch.vertices[batch.indices[i + 1]].position;
            const Vector3 c = batch.vertices[batch.indices[i + 2]].position;
            EXPECT_GT(glm::dot(glm::cross(b - a, c - a), eye - a), 0.0F) << "triangle " << i / 3;
        }
    }

    /// The corners of the box around every vertex of the batch.
    static std::pair<Vector3, Vector3> Extent(const DynamicBatch& batch) {
        Vector3 low(1e9F);
        Vector3 high(-1e9F);
        for (const DynamicVertex& vertex : batch.vertices) {
            low = glm::min(low, vertex.position);
            high = glm::max(high, vertex.position);
        }
        return {low, high};
    }

    TestWorld app;
    Layers layers{{"Default", "Hidden"}};
    Camera& camera = CreateObject("Camera").AddComponent<Camera>();
    std::shared_ptr<const Material> glow = std::make_shared<Material>(ShaderLook::Additive, Color::White());
    std::shared_ptr<const Material> smoke = std::make_shared<Material>(ShaderLook::Transparent, Color::White());
};

TEST_F(ParticleDrawing, SystemsOfOneMaterialShareABatch) {
    Make({0.0F, 0.0F, 0.0F}, glow, 2);
    Make({3.0F, 0.0F, 0.0F}, glow);
    Make({-3.0F, 0.0F, 0.0F}, smoke);
    Make({0.0F, 3.0F, 0.0F}, nullptr);
    Make({0.0F, -3.0F, 0.0F}, glow).GetObject().SetLayer(1);

    const std::vector<DynamicBatch> batches = Collect();
    ASSERT_EQ(batches.size(), 2U);
    EXPECT_EQ(batches[0].material, glow);
    EXPECT_EQ(batches[0].vertices.size(), 12U);
    EXPECT_EQ(batches[0].indices.size(), 18U);
    EXPECT_EQ(batches[1].material, smoke);
    EXPECT_EQ(batches[1].vertices.size(), 4U);
    for (const DynamicBatch& batch : batches) {
        ExpectFacingTheCamera(batch);
        for (const std::uint32_t index : batch.indices) {
            EXPECT_LT(index, batch.vertices.size());
        }
    }
}

TEST_F(ParticleDrawing, BlendedParticlesOfEverySystemDrawFarToNear) {
    Make({0.0F, 0.0F, 0.0F}, smoke);
    Make({0.0F, 0.0F, 5.0F}, smoke);
    Make({0.0F, 0.0F, 2.0F}, smoke);
    const std::vector<DynamicBatch> batches = Collect();
    ASSERT_EQ(batches.size(), 1U);
    ASSERT_EQ(batches[0].vertices.size(), 12U);
    const float expected[] = {5.0F, 2.0F, 0.0F};
    for (std::size_t vertex = 0; vertex < 12; ++vertex) {
        EXPECT_FLOAT_EQ(batches[0].vertices[vertex].position.z, expected[vertex / 4]) << "vertex " << vertex;
    }
}

TEST_F(ParticleDrawing, BillboardsTakeSizeAndColourOverLife) {
    camera.GetTransform().SetPositionAndRotation({10.0F, 0.0F, 0.0F}, Euler({0.0F, -90.0F, 0.0F}));
    ParticleSystem& system = Make(Vector3(0.0F), glow);
    system.startSize = 2.0F;
    system.startColor = Color(1.0F, 0.5F, 1.0F);
    system.sizeOverLife = Curve({{0.0F, 1.0F}, {1.0F, 0.0F}});
    system.colorOverLife = ColorGradient({{0.0F, Color::White()}, {1.0F, Color(0.0F, 1.0F, 1.0F, 0.0F)}});
    Restart(system);
    system.Step(5.0F);

    const std::vector<DynamicBatch> batches = Collect();
    ASSERT_EQ(batches.size(), 1U);
    ExpectFacingTheCamera(batches[0]);
    const auto [low, high] = Extent(batches[0]);
    for (const DynamicVertex& vertex : batches[0].vertices) {
        EXPECT_NEAR(vertex.color.r, 0.5F, 1e-4F);
        EXPECT_NEAR(vertex.color.g, 0.5F, 1e-4F);
        EXPECT_NEAR(vertex.color.a, 0.5F, 1e-4F);
    }
    // Half way through its life a particle of 2 m is 1 m across, in the plane that faces the camera.
    EXPECT_NEAR(high.x - low.x, 0.0F, 1e-4F);
    EXPECT_NEAR(high.y - low.y, 1.0F, 1e-4F);
    EXPECT_NEAR(high.z - low.z, 1.0F, 1e-4F);
}

TEST_F(ParticleDrawing, StretchedParticlesTrailBehindAlongTheirVelocity) {
    ParticleSystem& system = Make(Vector3(0.0F), glow);
    system.look = ParticleLook::Stretched;
    system.lengthScale = 2.0F;
    system.velocityScale = 0.5F;
    system.simulationSpace = ParticleSpace::World;
    system.startSpeed = 2.0F;
    system.GetTransform().SetEulerAngles({0.0F, 90.0F, 0.0F});
    Restart(system);
    ASSERT_EQ(system.GetParticleCount(), 1U);
    const Vector3 head = system.GetParticles().front().position;

    const std::vector<DynamicBatch> batches = Collect();
    ASSERT_EQ(batches.size(), 1U);
    ExpectFacingTheCamera(batches[0]);
    const auto [low, high] = Extent(batches[0]);
    // Moving along x at 2 m/s, one metre across: 2 sizes plus half a second of velocity long.
    EXPECT_NEAR(high.x, head.x, 1e-4F);
    EXPECT_NEAR(low.x, head.x - 3.0F, 1e-4F);
    EXPECT_NEAR(high.y - low.y, 1.0F, 1e-4F);
}

TEST_F(ParticleDrawing, ManySystemsOfOneMaterialCostOneDrawCall) {
    Graphics graphics({.width = 64, .height = 96, .quality = {.shadows = false, .multisampling = 0}});
    graphics.AddDrawSource(Particles::GetDrawSource());
    camera.clear = CameraClear::Color;
    camera.backgroundColor = Color::Blue();
    const auto red = std::make_shared<Material>(ShaderLook::Unlit, Color::Red());
    for (int i = 0; i < 5; ++i) {
        Make({static_cast<float>(i - 2), 0.0F, 0.0F}, red, 3);
    }
    graphics.Render();
    EXPECT_EQ(graphics.GetLastFrameStats().drawCalls, 1);
    EXPECT_EQ(graphics.GetLastFrameStats().triangles, 30);
    const Color centre = graphics.ReadPicture().GetPixel(32, 48);
    EXPECT_NEAR(centre.r, 1.0F, 0.01F);
    EXPECT_NEAR(centre.b, 0.0F, 0.01F);
    graphics.RemoveDrawSource(Particles::GetDrawSource());
}

TEST_F(ParticleDrawing, AParticlesAlphaFadesItOverWhatIsBehind) {
    Graphics graphics({.width = 64, .height = 96, .quality = {.shadows = false, .multisampling = 0}});
    graphics.AddDrawSource(Particles::GetDrawSource());
    camera.clear = CameraClear::Color;
    camera.backgroundColor = Color::Blue();
    const struct {
        std::shared_ptr<const Material> look;
        float red;
        float blue;
    } cases[] = {
        // Half of the glow is added; half of the smoke covers the blue.
        {glow, 0.5F, 1.0F},
        {smoke, -1.0F, 0.5F},
    };
    for (const auto& test : cases) {
        ParticleSystem& system = Make(Vector3(0.0F), test.look);
        system.startSize = 4.0F;
        system.startColor = Color(1.0F, 0.0F, 0.0F, 0.5F);
        Restart(system);
        graphics.Render();
        const Color centre = graphics.ReadPicture().GetPixel(32, 48);
        if (test.red >= 0.0F) {
            EXPECT_NEAR(centre.r, test.red, 0.02F);
        } else {
            EXPECT_GT(centre.r, 0.1F);
        }
        EXPECT_NEAR(centre.b, test.blue, 0.05F);
        World::Current().DestroyImmediate(system.GetObject());
    }
    graphics.RemoveDrawSource(Particles::GetDrawSource());
}

}  // namespace
}  // namespace Engine::Testing
