/*
 * Checks the camera's conversions between world and screen, its field of view on tall and wide
 * pictures, the choice of the main camera, and the world bounds of a renderer made from a
 * template. The camera tests mostly send a point through one conversion and back through the other
 * instead of looking at matrices. Screen points hold pixels from the bottom left in x and y, and
 * the depth in front of the camera in z.
 */
#include "render_fixture.h"

namespace Engine::Testing {
namespace {

TEST_F(RenderTest, WorldToScreenAndBackMeetAndRaysPassThroughThePixel) {
    Camera& camera = CreateObject("Camera").AddComponent<Camera>();
    camera.GetTransform().SetPosition({1.0F, 2.0F, -3.0F});
    camera.GetTransform().SetEulerAngles({20.0F, 30.0F, 0.0F});
    camera.SetPixelSize({540.0F, 960.0F});

    // Straight ahead is the centre of the picture, half of 540 by 960, and the 10 units of
    // distance come back as z.
    const Vector3 ahead = camera.GetTransform().GetPosition() + camera.GetTransform().GetForward() * 10.0F;
    ExpectNear(camera.WorldToScreenPoint(ahead), {270.0F, 480.0F, 10.0F}, 1e-3F);

    // Up and to the right of the centre lands up and to the right on the screen, counted from the bottom left.
    const Vector3 upRight = ahead + camera.GetTransform().GetUp() + camera.GetTransform().GetRight();
    const Vector3 screen = camera.WorldToScreenPoint(upRight);
    EXPECT_GT(screen.x, 270.0F);
    EXPECT_GT(screen.y, 480.0F);

    const struct {
        Vector3 screen;
    } cases[] = {{{0.0F, 0.0F, 5.0F}}, {{540.0F, 960.0F, 50.0F}}, {{100.0F, 800.0F, 1.0F}}};
    for (const auto& c : cases) {
        const Vector3 world = camera.ScreenToWorldPoint(c.screen);
        ExpectNear(camera.WorldToScreenPoint(world), c.screen, 2e-3F);
        const Ray ray = camera.ScreenPointToRay(Vector2(c.screen));
        // The point and the ray come from the same pixel, so this dot product is the point's
        // distance along the ray, provided that the direction has unit length.
        const float along = glm::dot(world - ray.origin, ray.direction);
        ExpectNear(ray.GetPoint(along), world, 1e-3F);
    }
    EXPECT_LT(camera.WorldToScreenPoint(camera.GetTransform().GetPosition() - camera.GetTransform().GetForward()).z,
              0.0F)
        << "behind the camera";
}

/// A camera that keeps its width sees on a tall picture what it sees at the sides of a common one, and more above and
/// below; on a wider picture it keeps its field of view.
TEST_F(RenderTest, ATallPictureKeepsTheWidthOfTheNarrowestAspect) {
    Camera& camera = CreateObject("Camera").AddComponent<Camera>();
    camera.fieldOfView = 50.0F;
    camera.narrowestAspect = 540.0F / 960.0F;
    camera.SetPixelSize({540.0F, 960.0F});
    // The left edge at mid height, seen at exactly the narrowest aspect. On the taller picture it
    // must stay at x = 0 and move to the new mid height, 1260 / 2 = 630.
    const Vector3 edge = camera.ScreenToWorldPoint({0.0F, 480.0F, 10.0F});
    EXPECT_FLOAT_EQ(camera.GetVerticalFieldOfView(), 50.0F);

    camera.SetPixelSize({540.0F, 1260.0F});
    ExpectNear(camera.WorldToScreenPoint(edge), {0.0F, 630.0F, 10.0F}, 1e-2F);
    // To keep the width, the tangent of half the angle grows by 1260 / 960 = 1.3125: 0.466 for 25
    // degrees becomes 0.612, a full angle of about 63 degrees.
    EXPECT_GT(camera.GetVerticalFieldOfView(), 60.0F);

    camera.SetPixelSize({960.0F, 540.0F});
    EXPECT_FLOAT_EQ(camera.GetVerticalFieldOfView(), 50.0F) << "a wide picture keeps its field of view";
    camera.narrowestAspect = 0.0F;
    camera.SetPixelSize({540.0F, 1260.0F});
    EXPECT_FLOAT_EQ(camera.GetVerticalFieldOfView(), 50.0F) << "without a narrowest aspect the width shrinks";
}

TEST_F(RenderTest, TheMainCameraIsTheActiveBaseCameraThatDrawsLast) {
    EXPECT_EQ(Camera::FindMain(), nullptr);
    Camera& back = CreateObject("Back").AddComponent<Camera>();
    Camera& front = CreateObject("Front").AddComponent<Camera>();
    Camera& overlay = CreateObject("Overlay").AddComponent<Camera>();
    overlay.role = CameraRole::Overlay;
    // The greatest depth of the three, so depth alone would pick this camera; its role has to rule
    // it out.
    overlay.depth = 10.0F;
    EXPECT_EQ(Camera::FindMain(), &front) << "the later enabled of equal depths";
    back.depth = 1.0F;
    EXPECT_EQ(Camera::FindMain(), &back);
    back.GetObject().SetActive(false);
    EXPECT_EQ(Camera::FindMain(), &front);
}

TEST_F(RenderTest, BoundsAreInTheWorldFromTheInstantiatingCallOn) {
    Write("Shapes/Crate.json", R"({"type": "MeshShape", "shape": "RoundedBox", "size": [2, 1, 4], "radius": 0.1})");
    Write("Materials/Clay.json", R"({"type": "Material", "look": "Lit", "parameters": {"color": "#E8A060"}})");
    Write("Props/Crate.json", R"({"name": "Crate", "components": [
        {"type": "MeshRenderer", "mesh": "Shapes/Crate", "materials": ["Materials/Clay"]}]})");
    const Template<MeshRenderer> crate = Resources::LoadTemplate<MeshRenderer>("Props/Crate");
    MeshRenderer& renderer =
        crate.Instantiate({.position = Vector3(5.0F, 0.0F, 0.0F), .rotation = Euler({0.0F, 90.0F, 0.0F})});
    // Read straight after instantiating, with no frame in between that could have updated the
    // bounds.
    const Bounds bounds = renderer.GetBounds();
    ExpectNear(bounds.centre, {5.0F, 0.0F, 0.0F});
    // Half of the size 2, 1, 4 is 1, 0.5, 2, and the quarter turn about y swaps x and z.
    ExpectNear(bounds.extents, {2.0F, 0.5F, 1.0F}, 1e-3F);
    EXPECT_EQ(renderer.GetMaterial()->GetColor("color").ToHex(), "#E8A060FF");
    EXPECT_EQ(renderer.GetSharedMesh(), RenderAssets::Current().LoadMesh("Shapes/Crate")) << "shared, not copied";
}

}  // namespace
}  // namespace Engine::Testing
