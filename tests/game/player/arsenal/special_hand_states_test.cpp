#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/resources.h"
#include "engine/render/material.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/object.h"
#include "game/player/arsenal/cast_hand_states.h"
#include "game/player/arsenal/player_arsenal.h"
#include "game/player/arsenal/player_weapon.h"
#include "game/player/character/hands_effects.h"
#include "game/player/character/hands_view.h"
#include "game/player/character/player_character_view.h"
#include "game/player/player_world.h"
#include "game/player/weapons/cutting_swords.h"

namespace Kestrova::Vortane::Game {
namespace {

/// The level player with the fire weapon, and the blades, the cannon and the money gun made beside it.
class SpecialHandStates : public ::testing::Test {
protected:
    static void SetUpTestSuite() { content = std::make_unique<Testing::ContentCopy>(); }
    static void TearDownTestSuite() { content.reset(); }

    SpecialHandStates() {
        player = &world.BuildLevelPlayer("PW_Fire");
        player->GetWeaponSelector().AddOnInit({}, {"PW_Blades", "PW_Cannon", "PW_MoneyGun"});
        EXPECT_TRUE(world.RunUntil(player->GetWeaponSelector().Init()));
        world.Frames(5);
    }

    void Select(const std::string& weaponId) {
        ASSERT_TRUE(world.RunUntil(player->GetWeaponSelector().SelectWeapon(weaponId)));
        world.Frames(2);
    }
    PlayerWeapon& Weapon(const std::string& weaponId) const {
        for (const auto& weapon : player->GetWeaponSelector().GetArsenal().GetAvailableWeapons()) {
            if (weapon->GetId() == weaponId) {
                return *weapon;
            }
        }
        throw Engine::Error("no " + weaponId);
    }
    int CountUnderHands(std::string_view name) const {
        int count = 0;
        for (const auto& anchor : player->GetHandsView().GetHandsWeaponsAnchors()) {
            for (std::size_t i = 0; i < anchor->GetObject().GetChildCount(); ++i) {
                count += anchor->GetObject().GetChild(i).GetName() == name ? 1 : 0;
            }
        }
        return count;
    }
    Engine::SkinnedMeshRenderer& HandsRenderer() const {
        return *player->GetHandsView()
                    .GetEffectsView()
                    .GetObject()
                    .FindChild("Mesh")
                    ->GetComponent<Engine::SkinnedMeshRenderer>();
    }

    static std::unique_ptr<Testing::ContentCopy> content;
    Testing::PlayerWorld world{*content};
    PlayerCharacterView* player = nullptr;
};

std::unique_ptr<Testing::ContentCopy> SpecialHandStates::content;

TEST_F(SpecialHandStates, IntegratedSwordsGrowTwoBladesOnceAndShowThemOnlyWhileHeld) {
    auto& swords = *Weapon("PW_Blades").GetObject().GetComponentInChildren<CuttingSwords>(true);
    for (int round = 0; round < 3; ++round) {
        Select("PW_Blades");
        EXPECT_EQ(swords.CurrentKatanaInstances.size(), 2U);
        EXPECT_EQ(CountUnderHands("CrystalBlade"), 2) << "one in each hand, however often the swords are taken";
        for (const auto& blade : swords.CurrentKatanaInstances) {
            EXPECT_TRUE(blade->GetObject().IsActiveSelf());
        }
        Select("PW_Fire");
        for (const auto& blade : swords.CurrentKatanaInstances) {
            EXPECT_FALSE(blade->GetObject().IsActiveSelf()) << "hidden while another weapon is held";
        }
    }
    EXPECT_TRUE(world.log.GetTexts(Engine::Log::Level::Error).empty());
}

TEST_F(SpecialHandStates, TheCannonRemakesTheWholeHandsAndGivesThemBackAsItIsLeft) {
    Engine::SkinnedMeshRenderer& hands = HandsRenderer();
    const auto initialMesh = hands.GetSharedMesh();
    ASSERT_EQ(hands.GetMaterials().size(), 2U);
    const auto initialSleeve = hands.GetMaterials()[1];
    Select("PW_Cannon");
    EXPECT_NE(hands.GetSharedMesh(), initialMesh);
    EXPECT_EQ(hands.GetMaterials()[1], Engine::Resources::Load<Engine::Material>("Weapons/Cannon/Materials/Brass"))
        << "the sleeve too";
    Select("PW_Fire");
    EXPECT_EQ(hands.GetSharedMesh(), initialMesh);
    EXPECT_EQ(hands.GetMaterials()[1], initialSleeve);
    EXPECT_TRUE(world.log.GetTexts(Engine::Log::Level::Error).empty());
}

TEST_F(SpecialHandStates, TheMoneyGunIsInTheHandOnlyWhileHeldAndNeverTwice) {
    for (int round = 0; round < 2; ++round) {
        Select("PW_MoneyGun");
        EXPECT_EQ(CountUnderHands("MoneyGun"), 1);
        EXPECT_NE(dynamic_cast<HandGunWeaponHandState&>(Weapon("PW_MoneyGun").GetState()).GetGun(), nullptr);
        Select("PW_Fire");
        world.Frames(1);
        EXPECT_EQ(CountUnderHands("MoneyGun"), 0);
    }
    EXPECT_TRUE(world.log.GetTexts(Engine::Log::Level::Error).empty());
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
