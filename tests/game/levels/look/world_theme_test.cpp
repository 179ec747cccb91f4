/*
 * Writes a small content folder, starts an application over it and checks how an area's enemies
 * and their materials are swapped for those its theme names. The constructor leaves the enemies
 * already listed, so a test calls an update on the adjuster and then reads the list, the scene
 * objects and the captured errors. The theme has no entry for bosses, so both tests expect one
 * error beside the successful change.
 */
#include "game/levels/look/world_theme.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/modules.h"
#include "engine/assets/resources.h"
#include "engine/core/files.h"
#include "engine/platform/application.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"
#include "game/enemies/character/enemy_character_view.h"
#include "support/log_capture.h"
#include "support/temporary_folder.h"

namespace Kestrova::Vortane::Game {
namespace {

/// An area of a common imp and a boss, and a theme that styles common enemies only.
class AreaStyle : public ::testing::Test {
protected:
    AreaStyle() {
        Engine::WriteFile(folder / "content" / "Themed.json", R"({"name": "ThemedImp", "components": [
            {"type": "EnemyCharacterView", "enemyId": "Themed"}]})");
        Engine::WriteFile(folder / "content" / "Blue.json",
                          R"({"type": "Material", "parameters": {"color": "#0000FF"}})");
        Engine::WriteFile(folder / "content" / "Theme.json", R"({"type": "WorldTheme", "id": "World_2",
            "enemiesSettings": [{"specification": "Common", "enemy": "Themed", "enemyMaterial": "Blue"}]})");
        // The imp states no specification and is still matched by the theme's "Common" entry. Its
        // view points at the renderer with id "body", which is where the material test looks for
        // the change.
        Engine::WriteFile(folder / "content" / "Area.json", R"({"name": "Area", "components": [
            {"type": "AreaStyleAdjuster", "world": "Theme"}],
          "children": [{"name": "Imp", "position": [1, 0, 2], "rotation": [0, 90, 0], "components": [
                          {"type": "MeshRenderer", "id": "body"},
                          {"type": "EnemyCharacterView", "enemyId": "Imp", "render": "#body"}]},
                       {"name": "Boss", "components": [
                          {"type": "EnemyCharacterView", "enemyId": "Boss", "Specification": "Boss"}]}]})");
        application = std::make_unique<Engine::Application>(Engine::ApplicationOptions{
            .contentFolder = folder / "content", .dataFolder = folder / "data", .addTypes = AddTypes});
        adjuster = &Engine::Resources::LoadTemplate<AreaStyleAdjuster>("Area").Instantiate();
        adjuster->UpdateEnemiesList();
    }

    // Gives the names in list order. An empty reference becomes "gone" instead of being followed,
    // so a stale entry shows up as a failed comparison and not as a crash.
    std::vector<std::string> Ids() const {
        std::vector<std::string> ids;
        for (const auto& enemy : adjuster->enemies) {
            ids.push_back(enemy ? enemy->GetObject().GetName() : "gone");
        }
        return ids;
    }

    // Members are destroyed in reverse order: the application goes before the folder it reads
    // from, and the log outlasts both.
    Engine::Testing::LogCapture log;
    Engine::Testing::TemporaryFolder folder;
    std::unique_ptr<Engine::Application> application;
    AreaStyleAdjuster* adjuster = nullptr;
};

TEST_F(AreaStyle, EnemiesAreListedOnceAndReplacedByTheThemesEnemyInPlaceUntilAKindIsMissing) {
    // The constructor has listed the enemies once already, so a list that only appended would hold
    // four names here.
    adjuster->UpdateEnemiesList();
    EXPECT_EQ(Ids(), (std::vector<std::string>{"Imp", "Boss"}));

    adjuster->UpdateEnemiesStyle();
    EXPECT_EQ(Ids(), (std::vector<std::string>{"ThemedImp", "Boss"}));
    EXPECT_EQ(log.GetTexts(Engine::Log::Level::Error),
              (std::vector<std::string>{"<color=red>Can not replace enemy</color>"}));
    const Engine::Transform& placed = adjuster->enemies[0]->GetTransform();
    EXPECT_LT(glm::distance(placed.GetPosition(), Engine::Vector3(1, 0, 2)), 1e-5F);
    EXPECT_EQ(placed.GetParent(), &adjuster->GetTransform());
    // The two children are the new imp and the boss; an old imp removed later would make three.
    EXPECT_EQ(adjuster->GetObject().GetChildCount(), 2U) << "the old imp is gone at once";
}

TEST_F(AreaStyle, EachEnemyTakesTheThemesMaterialOfItsKind) {
    adjuster->UpdateEnemiesMaterial();
    // Child 0 is the imp, the first child in Area.json.
    const Engine::Renderer* body = adjuster->GetObject().GetChild(0).GetComponent<Engine::Renderer>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetMaterial(), Engine::Resources::Load<Engine::Material>("Blue"));
    EXPECT_EQ(log.GetTexts(Engine::Log::Level::Error),
              (std::vector<std::string>{"<color>Can not find enemy material</color>"}))
        << "the boss has no material in the theme";
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
