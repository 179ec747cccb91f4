/*
 * Checks the triangles that an image produces, without rendering them. Each test sets up an Image
 * on a rectangle, lets AddGeometry write into an InterfaceGeometry, and judges the result by index
 * count, covered area and the distinct x and y values of its vertices. Those distinct values show
 * where the cuts between slices fall, whatever the order of the vertices.
 */
#include "ui_fixture.h"

namespace Engine {
namespace {

using Testing::UiTest;

/// The area that the triangles cover.
float Area(const InterfaceGeometry& geometry) {
    // Half the cross product of two edges, made positive so that the winding does not matter.
    // Triangles that overlap count twice, so a fill that draws a part double fails the check.
    float area = 0.0F;
    // Comparing i + 2 with the size, rather than subtracting from it, keeps empty geometry from
    // wrapping the unsigned count.
    for (std::size_t i = 0; i + 2 < geometry.indices.size(); i += 3) {
        const Vector3 a = geometry.vertices[geometry.indices[i]].position;
        const Vector3 b = geometry.vertices[geometry.indices[i + 1]].position;
        const Vector3 c = geometry.vertices[geometry.indices[i + 2]].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5F;
    }
    return area;
}

std::vector<float> Distinct(const InterfaceGeometry& geometry, float Vector3::* axis) {
    std::vector<float> values;
    for (const DynamicVertex& vertex : geometry.vertices) {
        values.push_back(vertex.position.*axis);
    }
    std::ranges::sort(values);
    // Removing neighbours needs the sort before it. Values closer than 0.001 count as one line, so
    // rounding does not add lines.
    values.erase(std::ranges::unique(values, [](float a, float b) { return std::abs(a - b) < 1e-3F; }).begin(),
                 values.end());
    return values;
}

TEST_F(UiTest, NineSlicesKeepTheirBordersAndShrinkThemEvenlyInSmallRectangles) {
    auto sprite = std::make_shared<Texture>("Panel", 100, 80, std::vector<std::uint8_t>(100 * 80 * 4, 255));
    // The borders are left 20, bottom 10, right 30 and top 15, as the cuts below show: 300 - 30 =
    // 270 and 200 - 15 = 185.
    sprite->SetBorder({20, 10, 30, 15});
    Object& object = AddRect("Panel", canvasObject, {0, 0}, {300, 200});
    auto& image = object.AddComponent<Image>();
    image.SetSprite(sprite);
    image.imageType = ImageType::Sliced;
    InterfaceGeometry geometry;
    image.AddGeometry(geometry);
    EXPECT_EQ(geometry.indices.size(), 9U * 6U);
    EXPECT_EQ(Distinct(geometry, &Vector3::x), (std::vector<float>{0, 20, 270, 300}));
    EXPECT_EQ(Distinct(geometry, &Vector3::y), (std::vector<float>{0, 10, 185, 200}));
    // The corner at the bottom left shows the sprite's corner: u to 0.2, v from the bottom row up 10 of 80 pixels.
    const DynamicVertex& corner = geometry.vertices[0];
    EXPECT_EQ(corner.position, Vector3(0, 0, 0));
    EXPECT_EQ(corner.uv, Vector2(0, 1));
    // Vertex 2 is the corner of the first quad opposite vertex 0. Its v is 0.875, since v is 1 at
    // the sprite's bottom row and falls upward.
    EXPECT_NEAR(geometry.vertices[2].uv.x, 0.2F, 1e-6F);
    EXPECT_NEAR(geometry.vertices[2].uv.y, 1.0F - 10.0F / 80.0F, 1e-6F);

    // Twice the pixels per unit halves the borders; a rectangle narrower than its borders shrinks them alike.
    image.pixelsPerUnitMultiplier = 2.0F;
    // The geometry is emptied before it is used again, so that the counts cover one call.
    geometry.Clear();
    image.AddGeometry(geometry);
    EXPECT_EQ(Distinct(geometry, &Vector3::x), (std::vector<float>{0, 10, 285, 300}));
    image.pixelsPerUnitMultiplier = 1.0F;
    object.GetComponent<RectTransform>()->SetSizeDelta({25, 200});
    geometry.Clear();
    image.AddGeometry(geometry);
    // Borders of 20 and 30 need 50 units but have 25, so both are halved to 10 and 15. They meet
    // at x 10, the middle column vanishes, and two columns by three rows remain.
    EXPECT_EQ(Distinct(geometry, &Vector3::x), (std::vector<float>{0, 10, 25}));
    EXPECT_EQ(geometry.indices.size(), 6U * 6U);
}

TEST_F(UiTest, FillsCoverTheirShareOfTheRectangleAndAspectIsKept) {
    Object& object = AddRect("Bar", canvasObject, {0, 0}, {200, 100});
    auto& image = object.AddComponent<Image>();
    image.SetSprite(std::make_shared<Texture>("Square", 4, 4, std::vector<std::uint8_t>(64, 255)));
    image.imageType = ImageType::Filled;
    // The whole rectangle has an area of 20000. Origin 1 fills from the right or the top, and
    // radial origin 2 starts at the top and runs clockwise. An eighth of a radial fill ends
    // exactly at the corner: the triangle (100, 50), (100, 100), (200, 100) has an area of 2500,
    // so the sweep is stretched with the rectangle.
    const struct {
        FillMethod method;
        int origin;
        float amount;
        float area;
        Rect bounds;
    } cases[] = {
        {FillMethod::Horizontal, 0, 0.25F, 5000, {0, 0, 50, 100}},
        {FillMethod::Horizontal, 1, 0.25F, 5000, {150, 0, 50, 100}},
        {FillMethod::Vertical, 1, 0.5F, 10000, {0, 50, 200, 50}},
        {FillMethod::Radial, 2, 0.5F, 10000, {100, 0, 100, 100}},
        {FillMethod::Radial, 2, 0.125F, 2500, {100, 50, 100, 50}},
        {FillMethod::Radial, 0, 1.0F, 20000, {0, 0, 200, 100}},
        {FillMethod::Radial, 0, 0.0F, 0, {0, 0, 0, 0}},
    };
    for (const auto& test : cases) {
        image.fillMethod = test.method;
        image.fillOrigin = test.origin;
        image.SetFillAmount(test.amount);
        InterfaceGeometry geometry;
        image.AddGeometry(geometry);
        const std::string what = fmt::format("{} from {} at {}", EnumName(test.method), test.origin, test.amount);
        EXPECT_NEAR(Area(geometry), test.area, 1.0F) << what;
        // A fill of 0 makes no vertices, and front() and back() need at least one value.
        if (geometry.vertices.empty()) {
            continue;
        }
        const std::vector<float> xs = Distinct(geometry, &Vector3::x);
        const std::vector<float> ys = Distinct(geometry, &Vector3::y);
        EXPECT_NEAR(xs.front(), test.bounds.x, 0.01F) << what;
        EXPECT_NEAR(xs.back(), test.bounds.x + test.bounds.width, 0.01F) << what;
        EXPECT_NEAR(ys.front(), test.bounds.y, 0.01F) << what;
        EXPECT_NEAR(ys.back(), test.bounds.y + test.bounds.height, 0.01F) << what;
    }
    image.SetFillAmount(7.0F);
    EXPECT_EQ(image.GetFillAmount(), 1.0F);

    image.imageType = ImageType::Simple;
    image.preserveAspect = true;
    InterfaceGeometry geometry;
    image.AddGeometry(geometry);
    // The square sprite fits the height of 100 and is centred in the width of 200, leaving 50 on
    // either side.
    EXPECT_EQ(Distinct(geometry, &Vector3::x), (std::vector<float>{50, 150}));
    EXPECT_EQ(Distinct(geometry, &Vector3::y), (std::vector<float>{0, 100}));
}

}  // namespace
}  // namespace Engine
