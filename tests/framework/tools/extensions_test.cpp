/*
 * Pins down the exact results of the free helper functions: colour tags, layer masks, shuffling,
 * camera rays, component copies, interpolation, screen scale, bounds, random turns and scene
 * notes. The tests are independent of one another. Those that need objects first create a
 * TestWorld, since CreateObject needs a world to put them in, and those that need chance use a
 * fixed seed, so that their outcome repeats from run to run.
 */
#include "framework/tools/extensions.h"

#include <gtest/gtest.h>

#include "engine/physics/colliders.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"
#include "framework/tools/contact_relays.h"
#include "support/log_capture.h"
#include "support/test_world.h"

namespace Kestrova::Vortane::Framework {
namespace {

TEST(Extensions, ColourTagsTakeTheLowByteOfEachChannelAndLeaveTheAlphaOut) {
    // A channel is multiplied by 255, cut to a whole number and reduced to its low byte. So 1.5
    // gives 382, which is 0x17E and prints as 7E, and 0.5 gives 127, printed as 7F. The alpha of
    // 0.2 in the second case leaves no trace in the tag.
    const struct {
        Engine::Color color;
        const char* tag;
    } cases[] = {{{1.5F, 0.0F, 0.0F}, "7E0000"}, {{0.0F, 1.0F, 0.5F, 0.2F}, "00FF7F"}, {{1.0F, 1.0F, 1.0F}, "FFFFFF"}};
    for (const auto& c : cases) {
        EXPECT_EQ(ToColor("abc", c.color), std::string("<color=#") + c.tag + ">abc</color>");
    }
    EXPECT_EQ(ToGreen("abc"), "<color=#00FF00>abc</color>");
    EXPECT_EQ(ToYellow("x"), "<color=#FFEB04>x</color>");
    EXPECT_EQ(ToMagenta("x"), "<color=#FF00FF>x</color>");
}

TEST(Extensions, MasksTestTheLayerModuloThirtyTwo) {
    // Bits 1 and 2 are set. Layer 33 wraps to 1 and is found, while 32 wraps to 0 and is not.
    const Engine::LayerMask mask{0b110U};
    EXPECT_TRUE(Contains(mask, 33));
    EXPECT_TRUE(Contains(mask, 2));
    EXPECT_FALSE(Contains(mask, 32));
}

TEST(Extensions, AShuffleIsAPermutationOfANewListAndRepeatsWithItsSeed) {
    Engine::Random random(5);
    EXPECT_TRUE(Shuffle(std::vector<int>{}, random).empty());
    EXPECT_EQ(Shuffle(std::vector<int>{7}, random), std::vector<int>{7});
    const std::vector<int> items{1, 2, 3, 4, 5, 6, 7, 8};
    std::vector<int> shuffled = Shuffle(items, random);
    EXPECT_NE(shuffled, items);
    // To repeat the result, the second generator must go through the same draws, so the shuffle of
    // one element is replayed first. The shuffle of the empty list is not replayed, so the
    // comparison relies on it drawing nothing.
    Engine::Random again(5);
    (void)Shuffle(std::vector<int>{7}, again);
    EXPECT_EQ(Shuffle(items, again), shuffled);
    // Sorting undoes the order, so equality with the ascending input proves that no element was
    // lost or doubled.
    std::ranges::sort(shuffled);
    EXPECT_EQ(shuffled, items);
}

TEST(Extensions, APointOnThePlaneOfZeroDepthIsFoundOnlyInFrontOfACameraThatFacesIt) {
    Engine::Testing::TestWorld world;
    Engine::Camera& camera = Engine::CreateObject("Camera").AddComponent<Engine::Camera>();
    // From z = -10 the unturned camera looks along +z and meets the plane z = 0. The hit keeps the
    // camera's x of 1, as the screen x of 270 is the middle of the view.
    camera.GetTransform().SetPosition({1.0F, 2.0F, -10.0F});
    const std::optional<Engine::Vector3> ahead = TryGetPointOnVerticalPlane(camera, {270.0F, 480.0F});
    ASSERT_TRUE(ahead.has_value());
    EXPECT_NEAR(ahead->z, 0.0F, 1e-4F);
    EXPECT_NEAR(ahead->x, 1.0F, 1e-3F);

    camera.GetTransform().SetEulerAngles({0.0F, 180.0F, 0.0F});
    EXPECT_FALSE(TryGetPointOnVerticalPlane(camera, {270.0F, 480.0F})) << "looking away";
    // A quarter turn makes the ray run parallel to the plane, so there is no crossing to return.
    camera.GetTransform().SetEulerAngles({0.0F, 90.0F, 0.0F});
    EXPECT_FALSE(TryGetPointOnVerticalPlane(camera, {270.0F, 480.0F})) << "looking along it";
}

TEST(Extensions, CopyingAComponentReusesTheDestinationsOwnAndLeavesItsNameAlone) {
    Engine::Testing::TestWorld world;
    auto& original = Engine::CreateObject("Original").AddComponent<TriggerSource>();
    Engine::Object& destination = Engine::CreateObject("Destination");
    auto& existing = destination.AddComponent<TriggerSource>();
    auto& box = destination.AddComponent<Engine::BoxCollider>();
    // The reference is copied as it is: both copies below point at this same box, even the one on
    // an object that has no box.
    original.attachedCollider = &box;
    EXPECT_EQ(&CopyTo(original, destination), &existing);
    EXPECT_EQ(existing.attachedCollider.Get(), &box);
    EXPECT_EQ(destination.GetName(), "Destination");
    Engine::Object& bare = Engine::CreateObject("Bare");
    // With no TriggerSource to reuse, one is added. The result comes back as a more general type,
    // hence the cast.
    EXPECT_EQ(static_cast<TriggerSource&>(CopyTo(original, bare)).attachedCollider.Get(), &box) << "added";
}

TEST(Extensions, ACosineInterpolationEasesInAndOutAndClampsItsStep) {
    const Engine::Vector3 a(0.0F);
    const Engine::Vector3 b(2.0F, 4.0F, 0.0F);
    EXPECT_EQ(CosineInterpolate(a, b, 0.5F), Engine::Vector3(1.0F, 2.0F, 0.0F));
    EXPECT_EQ(CosineInterpolate(a, b, 3.0F), b);
    // The eased share is (1 - cos(pi * t)) / 2. For t = 0.7 the cosine is about -0.5878, which
    // gives 0.7939 of the way, where a straight line would give 0.7.
    EXPECT_NEAR(CosineInterpolate(a, b, 0.7F).x, 2.0F * 0.7938926F, 1e-5F) << "the follower's share of the way";
}

TEST(Extensions, TheScaleIsTwoHundredOverTheDensityAndOneWhenTheDensityIsUnknown) {
    // 200 / 400 is 0.5 and 200 / 100 is 2. A density of zero or below counts as unknown and gives
    // 1, which also avoids dividing by zero.
    const struct {
        float dpi;
        float scale;
    } cases[] = {{400.0F, 0.5F}, {100.0F, 2.0F}, {200.0F, 1.0F}, {0.0F, 1.0F}, {-160.0F, 1.0F}};
    for (const auto& row : cases) {
        EXPECT_FLOAT_EQ(GetScale(row.dpi), row.scale) << row.dpi;
    }
    // Without a window the density is unknown, so an offset lifts a point by itself.
    EXPECT_EQ(GetDPI(), 0.0F);
    EXPECT_EQ(GetPositionWithOffset(Engine::Vector3(1.0F, 2.0F, 3.0F), 0.5F), Engine::Vector3(1.0F, 2.5F, 3.0F));
}

TEST(Extensions, TheBoundsHoldTheEnabledRenderersOfTheActiveTreeAndAreZeroWithoutAny) {
    Engine::Testing::TestWorld world;
    Engine::Object& root = Engine::CreateObject("Root");
    const auto cube = [](Engine::Object& parent, const char* name, Engine::Vector3 at) -> Engine::MeshRenderer& {
        Engine::Object& object = Engine::CreateObject(name, &parent);
        object.GetTransform().SetPosition(at);
        auto& renderer = object.AddComponent<Engine::MeshRenderer>();
        renderer.SetMesh(Engine::MeshBuilder::RoundedBox(Engine::Vector3(1.0F), 0.0F));
        return renderer;
    };
    Engine::MeshRenderer& off = cube(root, "Off", {5.0F, 0.0F, 0.0F});
    // Placed at x = 5, this cube would push the maximum to 5.5 if disabled renderers counted in
    // the later checks too.
    off.SetEnabled(false);
    EXPECT_EQ(GetBounds(root).GetSize(), Engine::Vector3(0.0F)) << "every renderer disabled";
    EXPECT_EQ(GetBounds(root).centre, Engine::Vector3(0.0F));

    cube(root, "Near", {0.0F, 0.0F, 0.0F});
    cube(root, "Far", {0.0F, 4.0F, 0.0F});
    // Counting this one would pull the minimum down to y = -9.5. Without it the two unit cubes at
    // y = 0 and y = 4 span -0.5 to 4.5.
    Engine::MeshRenderer& hidden = cube(root, "Hidden", {0.0F, -9.0F, 0.0F});
    hidden.GetObject().SetActive(false);
    const Engine::Bounds bounds = GetBounds(root);
    EXPECT_LT(glm::distance(bounds.GetMin(), Engine::Vector3(-0.5F, -0.5F, -0.5F)), 1e-5F);
    EXPECT_LT(glm::distance(bounds.GetMax(), Engine::Vector3(0.5F, 4.5F, 0.5F)), 1e-5F);
    EXPECT_EQ(GetRenderers(root).size(), 3U) << "the disabled one too, but not the inactive one";
}

TEST(Extensions, ARandomTurnAboutAnAxisLooksAcrossItAlsoWhereTheFirstHelperVanishes) {
    Engine::Random random(9);
    for (const Engine::Vector3& axis :
         {Engine::Vector3(0.0F, 1.0F, 0.0F), glm::normalize(Engine::Vector3(1.0F, -1.0F, 0.0F)),
          Engine::Vector3(0.0F, 0.0F, 1.0F)}) {
        for (int i = 0; i < 10; ++i) {
            // Turning +z gives the direction the rotation looks in. Its dot product with the axis
            // must be zero, meaning a right angle, whatever turn is drawn.
            const Engine::Vector3 forward = RandomAroundAxis(axis, random) * Engine::Vector3(0.0F, 0.0F, 1.0F);
            ASSERT_NEAR(glm::length(forward), 1.0F, 1e-4F) << axis.x << " " << axis.y;
            ASSERT_NEAR(glm::dot(forward, axis), 0.0F, 1e-4F) << axis.x << " " << axis.y;
        }
    }
}

TEST(Extensions, PlanesRadiiAndTheDirtySceneNoteKeepTheirExactForms) {
    // The dot product is 2 * 2 = 4, and 4 times the normal is taken away: 2 - 8 = -6. A normal of
    // length 1 would have left 0, so callers must pass a unit normal to get a true projection.
    EXPECT_EQ(ProjectOnContactPlane({1.0F, 2.0F, 3.0F}, {0.0F, 2.0F, 0.0F}), Engine::Vector3(1.0F, -6.0F, 3.0F))
        << "the normal is not normalised";
    Engine::Testing::TestWorld world;
    Engine::Object& object = Engine::CreateObject("Crate");
    EXPECT_TRUE(IsWithinRadius(object.GetTransform(), 2.0F, {0.0F, 2.0F, 0.0F})) << "the border is within";
    EXPECT_FALSE(IsWithinRadius(object.GetTransform(), 2.0F, {0.0F, 2.01F, 0.0F}));

    const Engine::Testing::LogCapture log;
    // The second argument switches the message off. Left out, the message is logged in the tag
    // colour of ToYellow.
    SetSceneDirty(object, false);
    EXPECT_TRUE(log.GetTexts(Engine::Log::Level::Log).empty());
    SetSceneDirty(object);
    EXPECT_EQ(log.GetTexts(Engine::Log::Level::Log),
              std::vector<std::string>{"<color=#FFEB04>Cannot mark scene Untitled with gameobject Crate as dirty in "
                                       "non-editor environment!</color>"});
}

}  // namespace
}  // namespace Kestrova::Vortane::Framework
