/*
 * Tests two helper scripts for trying out materials: one swaps listed materials on the scene's
 * renderers at the press of a button, the other turns an object slowly. The fixture writes three
 * material files and starts an application on a virtual clock. Material and Mesh then load those
 * files by name and create the renderers that the script has to find.
 */
#include "framework/visual_tests/material_test_scripts.h"

#include <gtest/gtest.h>

#include "engine/assets/resources.h"
#include "engine/core/files.h"
#include "engine/platform/application.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "support/log_capture.h"
#include "support/temporary_folder.h"

namespace Kestrova::Vortane::Framework {
namespace {

class MaterialTestScriptsTest : public testing::Test {
protected:
    MaterialTestScriptsTest() {
        // The files are written before the application is created, so its content folder is
        // complete when it starts.
        for (const char* name : {"Clay", "Glass", "Stone"}) {
            Engine::WriteFile(folder / "content" / "Materials" / (std::string(name) + ".json"),
                              R"({"type": "Material", "look": "Lit"})");
        }
        application = std::make_unique<Engine::Application>(Engine::ApplicationOptions{
            .contentFolder = folder / "content",
            .dataFolder = folder / "data",
            .seed = 1,
            .clock = Engine::ClockKind::Virtual,
        });
    }

    static std::shared_ptr<const Engine::Material> Material(const std::string& name) {
        return Engine::Resources::Load<Engine::Material>("Materials/" + name);
    }
    static Engine::MeshRenderer& Mesh(const std::string& material) {
        auto& mesh = Engine::CreateObject(material).AddComponent<Engine::MeshRenderer>();
        mesh.SetMaterial(0, Material(material));
        return mesh;
    }

    Engine::Testing::LogCapture log;
    Engine::Testing::TemporaryFolder folder;
    // Declared last, so it is destroyed first, while the folder and the log capture still exist.
    std::unique_ptr<Engine::Application> application;
};

TEST_F(MaterialTestScriptsTest, TheSwitchButtonSwapsTheListedMaterialsAndASecondPressSwapsThemBack) {
    Engine::MeshRenderer& clay = Mesh("Clay");
    Engine::MeshRenderer& stone = Mesh("Stone");
    Engine::Object& holder = Engine::CreateObject("Switcher");
    // Kept inactive until both lists are set; the button is looked up only after the activation.
    holder.SetActive(false);
    auto& script = holder.AddComponent<MaterialsTestSwitchScript>();
    script.originalMaterials = {Material("Clay")};
    script.replacementMaterials = {Material("Glass")};
    holder.SetActive(true);
    Engine::Object* button = holder.FindByPath("Materials Switch/Switch");
    ASSERT_NE(button, nullptr);

    button->GetComponent<Engine::Button>()->onClick.Invoke();
    // This compares shared pointers, not contents, so it holds only because loading one name twice
    // gives the same material object.
    EXPECT_EQ(clay.GetMaterial(), Material("Glass"));
    EXPECT_TRUE(script.IsReplaced());
    button->GetComponent<Engine::Button>()->onClick.Invoke();
    EXPECT_EQ(clay.GetMaterial(), Material("Clay"));
    EXPECT_EQ(stone.GetMaterial(), Material("Stone")) << "in neither list";

    // The second press had left the mode at not replaced, so one more switch must turn it to
    // replaced even with nothing to swap.
    script.originalMaterials.clear();
    script.Switch();
    EXPECT_TRUE(script.IsReplaced()) << "empty lists only flip the mode";
}

TEST_F(MaterialTestScriptsTest, RotateYTurnsOneDegreePerSecondOfGameTime) {
    Engine::Object& prop = Engine::CreateObject("Prop");
    prop.AddComponent<RotateY>();
    // 120 frames for about 2 degrees at one degree per second means 2 s of game time, or a
    // sixtieth of a second per frame.
    for (int i = 0; i < 120; ++i) {
        application->RunFrame();
    }
    EXPECT_NEAR(prop.GetTransform().GetEulerAngles().y, 2.0F, 0.05F);
}

}  // namespace
}  // namespace Kestrova::Vortane::Framework
