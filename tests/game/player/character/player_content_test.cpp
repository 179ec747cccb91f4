/*
 * Writes a small player template and its separate settings file into a temporary folder, loads
 * them through the content system and checks what arrives in the components. It covers plain
 * values, layer names, references by id inside the template, a reference to another file and a
 * setting left out of the data.
 */
#include <gtest/gtest.h>

#include "engine/assets/content.h"
#include "engine/assets/resources.h"
#include "engine/core/files.h"
#include "engine/scene/layers.h"
#include "engine/scene/object.h"
#include "engine/scene/type_registry.h"
#include "game/common/common_types.h"
#include "game/common/damage_handler.h"
#include "game/player/character/player_movement.h"
#include "game/player/character/player_tap_control.h"
#include "game/player/player_types.h"
#include "support/temporary_folder.h"
#include "support/test_world.h"

namespace Kestrova::Vortane::Game {
namespace {

/// A player template as the designers write it, with its movement settings in a file of their own.
TEST(PlayerContent, ATemplateSetsHealthTapsAndMovesFromItsData) {
    const Engine::Testing::TemporaryFolder folder;
    Engine::TypeRegistry types;
    // Both sets must be registered before the template is loaded, since its components are named
    // in the JSON by type.
    AddCommonTypes(types);
    AddPlayerTypes(types);
    // The position in this list is the layer's number: Default is 0 and Enemy is 1, which is the
    // mask expected from the name "Enemy" below.
    const Engine::Layers layers{{"Default", "Enemy"}};
    Engine::Testing::TestWorld app;
    const Engine::Content content{folder.Get(), types};
    Engine::WriteFile(folder / "Settings/PlayerMovementSettings.json",
                      R"({"type": "PlayerMovementSettings", "runningEase": "InOutQuad", "referenceJumpPower": 4,
                          "numJumps": 2})");
    // The id "hands" is given on the child and used from the root above it, so references must
    // resolve whatever the order of objects in the file.
    Engine::WriteFile(folder / "Characters/Player.json", R"({"name": "Player", "components": [
        {"type": "DamageHandler", "maxHealth": 5, "normalizedStartHealth": 0.5},
        {"type": "PlayerTapControl", "tapTargetLayers": ["Enemy"], "tapRayDistance": 8, "isEnabledByDefault": false},
        {"type": "PlayerMovementExecutor", "handsView": "#hands", "movementSettings": "Settings/PlayerMovementSettings"}],
      "children": [{"name": "Hands", "id": "hands", "components": [{"type": "HandsAnimator"},
        {"type": "CharacterHandsView", "rotationAnchor": "#hands", "handsAnimator": "#hands"}]}]})");

    // Nothing here could supply injected services, so injection is switched off and only the data
    // is put to the test.
    Engine::Object& player = Engine::Instantiate(
        Engine::Resources::LoadTemplate<DamageHandler>("Characters/Player").Get().GetObject(), {.inject = false});
    // Half of 5 is 2.5, and the start health comes out as the whole number 3.
    EXPECT_EQ(player.GetComponent<DamageHandler>()->CurrentHealth(), 3);
    const auto& control = *player.GetComponent<PlayerTapControl>();
    EXPECT_FALSE(control.IsEnabled());
    EXPECT_EQ(control.tapTargetLayers, Engine::LayerMask::Of(1));
    EXPECT_FLOAT_EQ(control.tapRayDistance, 8.0F);
    const auto& executor = *player.GetComponent<PlayerMovementExecutor>();
    ASSERT_NE(executor.handsView.Get(), nullptr);
    // The reference has to lead to the child of this instance, not to the one in the loaded
    // template.
    EXPECT_EQ(&executor.handsView->GetObject(), player.FindChild("Hands"));
    EXPECT_EQ(executor.movementSettings->runningEase, Engine::Ease::InOutQuad);
    EXPECT_EQ(executor.movementSettings->numJumps, 2);
    EXPECT_FLOAT_EQ(executor.movementSettings->referenceJumpPower, 4.0F);
    // Not in the settings file, so it must keep its default of 20.
    EXPECT_FLOAT_EQ(executor.movementSettings->referenceDistance, 20.0F);
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
