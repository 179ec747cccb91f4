/*
 * Checks which debug lines a GizmosDrawer adds to a frame, depending on the build's identity, its
 * shape and its display type. Start writes a template to a temporary folder, builds a headless
 * application on it and instantiates the drawer. Frame then runs one frame and returns its lines.
 * DebugLines is static and so shared by the tests, which is why it is cleared around each use. The
 * last test looks at the icon table and needs no application.
 */
#include "framework/tools/gizmos.h"

#include <gtest/gtest.h>

#include "engine/assets/resources.h"
#include "engine/core/files.h"
#include "engine/platform/application.h"
#include "engine/render/debug_lines.h"
#include "engine/render/mesh_builder.h"
#include "framework/tools/tools_types.h"
#include "support/log_capture.h"
#include "support/temporary_folder.h"

namespace Kestrova::Vortane::Framework {
namespace {

/// A headless application of the given build with a drawer at (1, 2, 3), facing along +x.
class GizmosTest : public testing::Test {
protected:
    void Start(Engine::Identity identity) {
        // Written before the application is built and loaded by name below. AddToolsTypes has to
        // register the tools' types for "GizmosDrawer" to be resolved.
        Engine::WriteFile(folder / "content" / "Marked.json", R"({"name": "Marked", "position": [1, 2, 3],
            "rotation": [0, 90, 0], "components": [{"type": "GizmosDrawer", "gizmoColor": "#00FF00",
                                                     "gizmosType": "None"}]})");
        application = std::make_unique<Engine::Application>(Engine::ApplicationOptions{
            .contentFolder = folder / "content",
            .dataFolder = folder / "data",
            .identity = identity,
            .seed = 1,
            .clock = Engine::ClockKind::Virtual,
            .addTypes = AddToolsTypes,
        });
        drawer = &Engine::Resources::LoadTemplate<GizmosDrawer>("Marked").Instantiate();
    }
    /// The lines of one frame.
    std::vector<Engine::DebugLines::Line> Frame() {
        // Clearing first drops lines left from earlier. The result is a copy, so the second
        // clearing does not touch it.
        Engine::DebugLines::Clear();
        application->RunFrame();
        std::vector<Engine::DebugLines::Line> lines = Engine::DebugLines::GetLines();
        Engine::DebugLines::Clear();
        return lines;
    }

    Engine::Testing::LogCapture log;
    Engine::Testing::TemporaryFolder folder;
    std::unique_ptr<Engine::Application> application;
    // Does not own the drawer and stays null until Start has run, so a test must call Start first.
    GizmosDrawer* drawer = nullptr;
};

TEST_F(GizmosTest, TheDevelopersBuildDrawsEachShapeAtTheOffsetCentreInTheDrawersColour) {
    Start(Engine::Identity::Developer());
    EXPECT_TRUE(Frame().empty()) << "None draws nothing";

    drawer->type = GizmosType::Ray;
    drawer->gizmosCenterOffset = {0.0F, 1.0F, 0.0F};
    // The -90 degrees cancel the drawer's own 90, so the ray runs along +z: from (1, 3, 3), which
    // is the position plus the offset, over 4 metres to z = 7.
    drawer->rayRotation = {0.0F, -90.0F, 0.0F};
    drawer->rayLength = 4.0F;
    std::vector<Engine::DebugLines::Line> lines = Frame();
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_LT(glm::distance(lines[0].from, Engine::Vector3(1.0F, 3.0F, 3.0F)), 1e-5F);
    EXPECT_LT(glm::distance(lines[0].to, Engine::Vector3(1.0F, 3.0F, 7.0F)), 1e-4F) << "forward turned back to +z";
    EXPECT_EQ(lines[0].color.g, 1.0F);

    drawer->type = GizmosType::Cube;
    drawer->cubeSize = {2.0F, 4.0F, 6.0F};
    lines = Frame();
    ASSERT_EQ(lines.size(), 12U);
    // Seeded with a point of the first line, because a box starting at the origin would keep y = 0
    // and spoil the minimum.
    Engine::Bounds box{lines[0].from, Engine::Vector3(0.0F)};
    for (const Engine::DebugLines::Line& line : lines) {
        box.Encapsulate(line.from);
        box.Encapsulate(line.to);
    }
    // The size (2, 4, 6) lies around (1, 3, 3) along the world's axes. Had the cube turned with
    // the drawer, its x and z extents would be swapped.
    EXPECT_LT(glm::distance(box.GetMin(), Engine::Vector3(0.0F, 1.0F, 0.0F)), 1e-5F);
    EXPECT_LT(glm::distance(box.GetMax(), Engine::Vector3(2.0F, 5.0F, 6.0F)), 1e-5F);

    drawer->type = GizmosType::WireMesh;
    lines = Frame();
    EXPECT_TRUE(lines.empty()) << "no mesh, nothing to draw";
    drawer->mesh = Engine::MeshBuilder::Plane(Engine::Vector2(2.0F));
    drawer->meshScale = Engine::Vector3(3.0F);
    lines = Frame();
    // Three lines per triangle, so an edge shared by two triangles is drawn twice.
    ASSERT_EQ(lines.size(), drawer->mesh->GetTriangleCount() * 3);
    float reach = 0.0F;
    for (const Engine::DebugLines::Line& line : lines) {
        reach = std::max(reach, std::abs(line.from.x - 1.0F));
    }
    // The plane is 2 metres wide and reaches 1 from its centre; the scale of 3 makes that 3.
    EXPECT_NEAR(reach, 3.0F, 1e-4F) << "scaled";

    drawer->displayType = GizmosDisplayType::OnlyWhenSelected;
    EXPECT_TRUE(Frame().empty()) << "nothing is ever selected";
}

TEST_F(GizmosTest, ThePlayersBuildDrawsNoGizmos) {
    Start(Engine::Identity::Player());
    drawer->type = GizmosType::WireSphere;
    EXPECT_TRUE(Frame().empty());
    // A direct call skips the check that kept the frame empty, so the sphere is drawn even in this
    // build: 3 * 32 = 96 lines.
    drawer->Draw();
    EXPECT_EQ(Engine::DebugLines::GetLines().size(), 96U) << "three circles of 32 lines, when asked";
    Engine::DebugLines::Clear();
}

TEST(GizmosIcons, TheStaticCharacterHasTheOnlyIconTintedYellow) {
    const auto& icons = GizmosIcons::TypeIcons();
    ASSERT_EQ(icons.size(), 1U);
    const GizmoIconSetup& setup = icons.at(GizmoIconType::CharacterStatic);
    EXPECT_EQ(setup.IconPath, "Icon_Character_Static");
    EXPECT_EQ(setup.Color.r, 1.0F);
    // The yellow is stored as fractions of 255, so the channels are scaled back before comparing.
    EXPECT_FLOAT_EQ(setup.Color.g * 255.0F, 235.0F);
    EXPECT_FLOAT_EQ(setup.Color.b * 255.0F, 4.0F);
    EXPECT_EQ(setup.Color.a, 1.0F);
}

}  // namespace
}  // namespace Kestrova::Vortane::Framework
