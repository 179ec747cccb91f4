/*
 * Checks what the particle draw source hands to the renderer, and what reaches the picture. The
 * fixture builds still, long-lived particles at known places, so positions, sizes and colours can
 * be worked out by hand. Some tests read the collected batches directly, quads through one call
 * and mesh instances through another; others add the source to a small Graphics, render and read
 * back pixels and frame counts. Start values are taken at birth, so a test that changes them after
 * building a system must restart it before collecting or rendering.
 */
#include <gtest/gtest.h>

#include "engine/particles/particle_system.h"
#include "engine/particles/particles.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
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
    // At this distance a particle at the origin lies in the middle of the view. The mask lets
    // through layer 0 alone, which is how a test can hide a system by moving it to layer 1.
    ParticleDrawing() {
        camera.GetTransform().SetPosition({0.0F, 0.0F, -10.0F});
        camera.cullingMask = LayerMask::Of(0);
    }

    // A box of no size and a speed of zero put the particles exactly at the given position. With
    // no rate and a single burst at time 0, the system holds exactly count particles, and the long
    // duration keeps the burst from coming round again during a test. The burst has already been
    // emitted on return.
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
    /// The same with the mesh look: still, one metre across, unturned.
    ParticleSystem& MakeMesh(Vector3 position, std::shared_ptr<const Material> look, int count = 1,
                             std::shared_ptr<Mesh> shape = nullptr) {
        ParticleSystem& system = Make(position, std::move(look), count);
        system.look = ParticleLook::Mesh;
        // Without a shape of its own the system takes the fixture's chunk, so systems made this
        // way share one mesh object and can share a batch.
        system.mesh = shape ? std::move(shape) : chunk;
        // Make has already emitted its burst with the mesh look unset, so the burst is emitted
        // afresh.
        Restart(system);
        return system;
    }
    std::vector<InstancedBatch> CollectInstances() {
        std::vector<InstancedBatch> batches;
        Particles::GetDrawSource().CollectInstances(camera, batches);
        return batches;
    }

    /// Emits the burst again, after the test has changed the start values.
    static void Restart(ParticleSystem& system) {
        // Clear drops the earlier particles, which would otherwise be counted with the new ones.
        // The tiny step is what makes the burst at time 0 come out, while ageing and moving the
        // particles by next to nothing.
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
        // Three indices make a triangle, and the cross product of its edges is the normal of its
        // front. For a = (0, 0, 0), b = (0, 1, 0), c = (1, 0, 0) it is (0, 0, -1); with the eye at
        // z = -10 the dot product is 10, so the triangle faces the camera. A triangle without area
        // gives 0 and fails too.
        for (std::size_t i = 0; i < batch.indices.size(); i += 3) {
            const Vector3 a = batch.vertices[batch.indices[i]].position;
            const Vector3 b = batch.vertices[batch.indices[i + 1]].position;
            const Vector3 c = batch.vertices[batch.indices[i + 2]].position;
            EXPECT_GT(glm::dot(glm::cross(b - a, c - a), eye - a), 0.0F) << "triangle " << i / 3;
        }
    }

    /// The corners of the box around every vertex of the batch.
    static std::pair<Vector3, Vector3> Extent(const DynamicBatch& batch) {
        // The limits start inside out, so the first vertex replaces both. A batch without vertices
        // returns them unchanged, with low above high.
        Vector3 low(1e9F);
        Vector3 high(-1e9F);
        for (const DynamicVertex& vertex : batch.vertices) {
            low = glm::min(low, vertex.position);
            high = glm::max(high, vertex.position);
        }
        return {low, high};
    }

    // Members are built in declaration order, so app exists before CreateObject is called for the
    // camera further down.
    TestWorld app;
    // The position in the list is the layer's number: 0 is Default, which the camera sees, and 1
    // is Hidden.
    Layers layers{{"Default", "Hidden"}};
    Camera& camera = CreateObject("Camera").AddComponent<Camera>();
    std::shared_ptr<const Material> glow = std::make_shared<Material>(ShaderLook::Additive, Color::White());
    std::shared_ptr<const Material> smoke = std::make_shared<Material>(ShaderLook::Transparent, Color::White());
    std::shared_ptr<Mesh> chunk = MeshBuilder::RoundedBox(Vector3(1.0F), 0.05F, 1);
};

/// The turn of a placement without its scale.
Quaternion TurnOf(const Matrix4& model) {
    // The first three columns of the matrix are the axes multiplied by the scale. They are brought
    // to length one because quat_cast expects a pure rotation.
    const glm::mat3 axes(model);
    return glm::quat_cast(glm::mat3(Normalize(axes[0]), Normalize(axes[1]), Normalize(axes[2])));
}

/// Degrees between two turns.
float DegreesBetween(Quaternion a, Quaternion b) {
    // A quaternion and its negative are the same turn, hence the absolute value. Rounding can push
    // the dot product just above 1, where acos would give NaN, hence the limit. A quarter turn
    // against no turn has a dot product of 0.7071, whose acos is 45 degrees, doubled to 90. The
    // result has no sign.
    return glm::degrees(2.0F * std::acos(std::min(std::abs(glm::dot(a, b)), 1.0F)));
}

// Two glow systems with 2 + 1 particles make 3 quads: 3 * 4 = 12 vertices and 3 * 6 = 18 indices.
// The system without a material and the one on the hidden layer add nothing, so two batches
// remain.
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
        // The indices of a shared batch count from its first vertex, so those of a later system
        // have to be shifted past the vertices before them.
        for (const std::uint32_t index : batch.indices) {
            EXPECT_LT(index, batch.vertices.size());
        }
    }
}

// The systems are made at depths 0, 5 and 2, an order that is neither far to near nor the reverse,
// so a batch that just follows creation order fails. Seen from z = -10 the distances are 10, 15
// and 12.
TEST_F(ParticleDrawing, BlendedParticlesOfEverySystemDrawFarToNear) {
    Make({0.0F, 0.0F, 0.0F}, smoke);
    Make({0.0F, 0.0F, 5.0F}, smoke);
    Make({0.0F, 0.0F, 2.0F}, smoke);
    const std::vector<DynamicBatch> batches = Collect();
    ASSERT_EQ(batches.size(), 1U);
    ASSERT_EQ(batches[0].vertices.size(), 12U);
    const float expected[] = {5.0F, 2.0F, 0.0F};
    // Four vertices in a row belong to one particle, so vertex / 4 picks its place in the drawing
    // order. The quads are parallel to the view plane, which gives their four corners the same z.
    for (std::size_t vertex = 0; vertex < 12; ++vertex) {
        EXPECT_FLOAT_EQ(batches[0].vertices[vertex].position.z, expected[vertex / 4]) << "vertex " << vertex;
    }
}

TEST_F(ParticleDrawing, BillboardsTakeSizeAndColourOverLife) {
    // The camera now stands on the x axis and looks back along it to the origin. Quads laid out in
    // a fixed xy plane would pass from the usual place but fail from here.
    camera.GetTransform().SetPositionAndRotation({10.0F, 0.0F, 0.0F}, Euler({0.0F, -90.0F, 0.0F}));
    ParticleSystem& system = Make(Vector3(0.0F), glow);
    system.startSize = 2.0F;
    system.startColor = Color(1.0F, 0.5F, 1.0F);
    system.sizeOverLife = Curve({{0.0F, 1.0F}, {1.0F, 0.0F}});
    system.colorOverLife = ColorGradient({{0.0F, Color::White()}, {1.0F, Color(0.0F, 1.0F, 1.0F, 0.0F)}});
    Restart(system);
    // Five of ten seconds is half a life. The gradient there is (0.5, 1, 1, 0.5), and multiplied
    // by the start colour (1, 0.5, 1) it gives 0.5 for red, green and alpha.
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
    // The box aims its particles along the system's z axis, which this turn points along the
    // world's x. It has to come before the restart, because the particles get their velocity at
    // birth.
    system.GetTransform().SetEulerAngles({0.0F, 90.0F, 0.0F});
    Restart(system);
    ASSERT_EQ(system.GetParticleCount(), 1U);
    // In world space the stored position can be compared with the vertices as it is.
    const Vector3 head = system.GetParticles().front().position;

    const std::vector<DynamicBatch> batches = Collect();
    ASSERT_EQ(batches.size(), 1U);
    ExpectFacingTheCamera(batches[0]);
    const auto [low, high] = Extent(batches[0]);
    // Moving along x at 2 m/s, one metre across: 2 sizes plus half a second of velocity long.
    EXPECT_NEAR(high.x, head.x, 1e-4F);
    // The length is 2 * 1 m from the size plus 0.5 * 2 m/s from the velocity, 3 m in all. It lies
    // wholly behind the particle, whose position is the front edge.
    EXPECT_NEAR(low.x, head.x - 3.0F, 1e-4F);
    EXPECT_NEAR(high.y - low.y, 1.0F, 1e-4F);
}

TEST_F(ParticleDrawing, ManySystemsOfOneMaterialCostOneDrawCall) {
    Graphics graphics({.width = 64, .height = 96, .quality = {.shadows = false, .multisampling = 0}});
    // Graphics draws the particles once their source is added. The test takes it out again at the
    // end, while graphics still exists.
    graphics.AddDrawSource(Particles::GetDrawSource());
    camera.clear = CameraClear::Color;
    camera.backgroundColor = Color::Blue();
    const auto red = std::make_shared<Material>(ShaderLook::Unlit, Color::Red());
    // The systems stand at x = -2 to 2, so the one with i = 2 covers the origin and with it the
    // middle pixel. Five systems of 3 particles with 2 triangles apiece make the 30 triangles
    // expected below.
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
    // Additive: red 1 * 0.5 joins the untouched blue, giving (0.5, 0, 1). Transparent: the blue
    // behind keeps 1 - 0.5 = 0.5. A negative red means that no exact value is expected, just a
    // visible amount.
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
        // Removed at once, so that the next case is not blended over this one.
        World::Current().DestroyImmediate(system.GetObject());
    }
    graphics.RemoveDrawSource(Particles::GetDrawSource());
}

TEST_F(ParticleDrawing, MeshParticlesOfOneMeshAndMaterialAreOneInstancedCallAtTheirParticles) {
    Graphics graphics({.width = 64, .height = 96, .quality = {.shadows = false, .multisampling = 0}});
    graphics.AddDrawSource(Particles::GetDrawSource());
    camera.clear = CameraClear::Color;
    camera.backgroundColor = Color::Blue();
    const auto clay = std::make_shared<Material>(ShaderLook::Lit, Color::Red());
    const auto leaf = std::make_shared<Material>(ShaderLook::Lit, Color::Green());
    // Thrown along the world's x at 2 m/s, as the system faces, and left behind where they were born.
    ParticleSystem& thrown = MakeMesh({-2.0F, 0.0F, 0.0F}, clay, 3);
    thrown.simulationSpace = ParticleSpace::World;
    thrown.startSpeed = 2.0F;
    thrown.GetTransform().SetEulerAngles({0.0F, 90.0F, 0.0F});
    Restart(thrown);
    thrown.Step(0.5F);
    // Moving the system after the step shows that its particles stay: born at x = -2, they have
    // flown 2 m/s * 0.5 s and remain at x = -1, y = 0.
    thrown.GetTransform().SetPosition({0.0F, -3.0F, 0.0F});
    MakeMesh({0.0F, 2.0F, 0.0F}, clay, 2);
    MakeMesh({0.0F, -2.0F, 0.0F}, leaf);
    Make({2.0F, 0.0F, 0.0F}, glow);

    const std::vector<InstancedBatch> batches = CollectInstances();
    // The clay systems merge into 3 + 2 = 5 instances, and leaf has a batch of its own although it
    // uses the same mesh. The glow system draws quads and must not turn up here.
    ASSERT_EQ(batches.size(), 2U);
    EXPECT_EQ(batches[0].material, clay);
    EXPECT_EQ(batches[0].mesh, chunk);
    ASSERT_EQ(batches[0].instances.size(), 5U);
    for (std::size_t copy = 0; copy < 5; ++copy) {
        // Instances follow the order in which the systems were made, so the first three belong to
        // the thrown system.
        const Vector3 expected = copy < 3 ? Vector3(-1.0F, 0.0F, 0.0F) : Vector3(0.0F, 2.0F, 0.0F);
        // The fourth column of the matrix holds the position.
        const Vector3 at(batches[0].instances[copy].model[3]);
        EXPECT_NEAR(glm::distance(at, expected), 0.0F, 1e-4F) << "copy " << copy;
    }
    EXPECT_EQ(batches[1].material, leaf);
    EXPECT_EQ(Collect().size(), 1U) << "the quads leave the meshes out";

    graphics.Render();
    EXPECT_EQ(graphics.GetLastFrameStats().drawCalls, 3) << "one call per mesh and material, one for the quads";
    // Six mesh particles (3 + 2 + 1) plus the two triangles of the single quad.
    EXPECT_EQ(graphics.GetLastFrameStats().triangles, static_cast<std::int64_t>(6 * chunk->GetTriangleCount()) + 2);
    const Picture picture = graphics.ReadPicture();
    // The places are the two clay groups, the green leaf and a spot with nothing but the blue
    // background. The flag says whether red must be seen there.
    for (const auto& [where, red] : {std::pair{Vector3(-1.0F, 0.0F, 0.0F), true},
                                     {Vector3(0.0F, 2.0F, 0.0F), true},
                                     {Vector3(0.0F, -2.0F, 0.0F), false},
                                     {Vector3(-3.0F, 0.0F, 0.0F), false}}) {
        const Vector3 pixel = camera.WorldToScreenPoint(where);
        const Color seen = picture.GetPixel(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
        EXPECT_EQ(seen.r > 0.3F && seen.b < 0.1F, red) << ToText(where) << " shows " << ToText(seen);
    }
    graphics.RemoveDrawSource(Particles::GetDrawSource());
}

TEST_F(ParticleDrawing, MeshParticlesTurnAndGrowAsTheDataAsks) {
    const Quaternion facing = Euler({0.0F, 30.0F, 0.0F});
    struct Case {
        const char* name;
        std::function<void(ParticleSystem&)> set;
        /// Degrees from the system's turn, and seconds of life first.
        float degrees;
        float seconds;
    };
    // Spinning gives 60 * 0.5 = 30 degrees. The last case gives 20 - 40 * 1 = -20 degrees,
    // expected as 20 because the measured angle has no sign.
    const std::vector<Case> cases = {
        {"unturned", [](ParticleSystem&) {}, 0.0F, 0.5F},
        {"turned at birth", [](ParticleSystem& system) { system.startRotation = 90.0F; }, 90.0F, 0.5F},
        {"spinning", [](ParticleSystem& system) { system.rotationSpeed = 60.0F; }, 30.0F, 0.5F},
        {"both, in world space",
         [](ParticleSystem& system) {
             system.startRotation = 20.0F;
             system.rotationSpeed = -40.0F;
             system.simulationSpace = ParticleSpace::World;
         },
         20.0F, 1.0F},
    };
    for (const Case& test : cases) {
        ParticleSystem& system = MakeMesh(Vector3(0.0F), glow, 8);
        system.GetTransform().SetRotation(facing);
        system.startSize = 2.0F;
        system.sizeOverLife = Curve::Linear();
        // The case's own values go in after the common ones and before the restart, so that the
        // particles are born with them.
        test.set(system);
        Restart(system);
        system.Step(test.seconds);
        const std::vector<InstancedBatch> batches = CollectInstances();
        ASSERT_EQ(batches.size(), 1U) << test.name;
        ASSERT_EQ(batches[0].instances.size(), 8U) << test.name;
        Vector3 firstAxis(0.0F);
        bool axesDiffer = false;
        for (const MeshInstance& copy : batches[0].instances) {
            const glm::mat3 axes(copy.model);
            // Growing to two metres over a life of ten seconds.
            const float size = 2.0F * (test.seconds + 1e-6F) / 10.0F;
            EXPECT_NEAR(glm::length(axes[0]), size, 1e-3F) << test.name;
            EXPECT_NEAR(glm::length(axes[2]), size, 1e-3F) << test.name;
            const Quaternion turn = TurnOf(copy.model);
            EXPECT_NEAR(DegreesBetween(turn, facing), test.degrees, 0.05F) << test.name;
            // Taking the system's turn out leaves the particle's own, whose vector part points
            // along the axis it turns about.
            const Quaternion own = glm::inverse(facing) * turn;
            const Vector3 axis = Normalize(Vector3(own.x, own.y, own.z));
            // A turn about an axis equals the opposite turn about the reversed axis, so a match
            // with either direction counts as the same. One particle that departs from the first
            // is enough. A zero firstAxis means that none has been noted yet.
            axesDiffer = axesDiffer || (firstAxis != Vector3(0.0F) && glm::distance(axis, firstAxis) > 0.1F &&
                                        glm::distance(axis, -firstAxis) > 0.1F);
            firstAxis = firstAxis == Vector3(0.0F) ? axis : firstAxis;
        }
        // Without a turn there is no meaningful axis, so the unturned case is let off.
        EXPECT_TRUE(test.degrees == 0.0F || axesDiffer) << test.name << ": each particle turns about its own axis";
        // The cases share mesh and material, so a system left behind would add its 8 instances to
        // the next batch.
        World::Current().DestroyImmediate(system.GetObject());
    }
}

TEST_F(ParticleDrawing, MeshParticlesCanPointAlongTheirVelocity) {
    ParticleSystem& system = MakeMesh(Vector3(0.0F), glow);
    system.alignToVelocity = true;
    system.rotationSpeed = 90.0F;
    system.startSpeed = 3.0F;
    system.GetTransform().SetEulerAngles({0.0F, 90.0F, 0.0F});
    system.gravity = 1.0F;
    Restart(system);
    // After one second the velocity is about (3, -9.81, 0), whose direction has y near -0.96. That
    // is well away from the starting direction, so a particle still pointing the way it was thrown
    // would fail.
    system.Step(1.0F);
    const ParticleSystem::Particle& particle = system.GetParticles().front();
    const Vector3 flight = Normalize(system.ToWorldDirection(particle.velocity));
    ASSERT_LT(flight.y, -0.5F) << "falling by now";

    const std::vector<InstancedBatch> batches = CollectInstances();
    ASSERT_EQ(batches.size(), 1U);
    const glm::mat3 axes(batches[0].instances.front().model);
    EXPECT_NEAR(glm::distance(Normalize(axes[2]), flight), 0.0F, 1e-4F) << "forward along the velocity";
    // A quarter turn about that line after a second: the right axis now points where up was.
    const Vector3 upright = Normalize(glm::cross(flight, glm::cross(Vector3Up(), flight)));
    EXPECT_NEAR(glm::abs(glm::dot(Normalize(axes[0]), upright)), 1.0F, 1e-3F);
}

TEST_F(ParticleDrawing, MeshParticlesAreLitAndTintedAsARendererOfTheirMeshIs) {
    Graphics graphics({.width = 64, .height = 96, .quality = {.shadows = false, .multisampling = 0}});
    graphics.AddDrawSource(Particles::GetDrawSource());
    camera.clear = CameraClear::Color;
    camera.backgroundColor = Color::Blue();
    const std::shared_ptr<Mesh> ball = MeshBuilder::Sphere(0.5F, 16);
    // The place is off the middle and the turn is about two axes, so a mix-up of axes or order
    // would shift the picture. With a radius of 0.5 * 3 = 1.5 m the ball still covers the origin
    // and the middle pixel.
    const Vector3 place(0.5F, 0.3F, 0.0F);
    const Quaternion turn = Euler({20.0F, 40.0F, 0.0F});
    const struct {
        const char* name;
        ShaderLook look;
        Color tint;
    } cases[] = {
        {"lit", ShaderLook::Lit, Color::White()},
        {"lit and tinted", ShaderLook::Lit, Color(1.0F, 0.5F, 0.25F)},
        {"blended, half gone", ShaderLook::Transparent, Color(0.5F, 1.0F, 1.0F, 0.5F)},
    };
    for (const auto& test : cases) {
        auto material = std::make_shared<Material>(test.look, Color(0.9F, 0.8F, 0.6F));
        ParticleSystem& system = MakeMesh(place, material, 1, ball);
        system.GetTransform().SetRotation(turn);
        system.startSize = 3.0F;
        system.startColor = test.tint;
        Restart(system);
        graphics.Render();
        const Picture particles = graphics.ReadPicture();
        // The particle has to be gone before the renderer's ball is drawn in the same place, or
        // the second picture would show both.
        World::Current().DestroyImmediate(system.GetObject());

        Object& object = CreateObject("Ball");
        object.GetTransform().SetPositionAndRotation(place, turn);
        object.GetTransform().SetLocalScale(Vector3(3.0F));
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.SetMesh(ball);
        renderer.SetMaterial(0, material);
        PropertyBlock block;
        // The renderer gets by hand the product expected of the particle: for the second case
        // (0.9, 0.8, 0.6) * (1, 0.5, 0.25) = (0.9, 0.4, 0.15). The scale of 3 likewise stands for
        // the start size.
        block.SetColor("color", material->GetColor("color") * test.tint);
        renderer.SetPropertyBlock(block);
        graphics.Render();
        const Picture meshes = graphics.ReadPicture();
        World::Current().DestroyImmediate(object);

        int differing = 0;
        for (std::size_t i = 0; i < particles.pixels.size(); ++i) {
            // A difference of up to 2 per stored value is accepted as rounding.
            differing += std::abs(particles.pixels[i] - meshes.pixels[i]) > 2 ? 1 : 0;
        }
        EXPECT_EQ(differing, 0) << test.name;
        const Color centre = particles.GetPixel(32, 48);
        // Two pictures of bare background would agree as well, so the ball must be seen to be
        // there.
        EXPECT_GT(centre.r, 0.1F) << test.name << ": the ball is in the picture";
    }
    graphics.RemoveDrawSource(Particles::GetDrawSource());
}

}  // namespace
}  // namespace Engine::Testing
