/*
 * Tests the weapons that change the hands beyond a plain look: blades that are kept and hidden, a
 * cannon that swaps mesh and materials, and a money gun that exists just while it is held and
 * fires a timed sequence. The fixture makes all four weapons during Init, so a test can reach into
 * one before it is selected. Tests then switch between a special weapon and the fire weapon and
 * check that the hands are given back unchanged. Most end by requiring an empty error log.
 */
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
#include "game/player/character/player_tap_control.h"
#include "game/player/player_world.h"
#include "game/player/weapons/cutting_swords.h"
#include "toolkit/armory/projectile.h"

namespace Kestrova::Vortane::Game {
namespace {

/// The level player with the fire weapon, and the blades, the cannon and the money gun made beside it.
class SpecialHandStates : public ::testing::Test {
protected:
    static void SetUpTestSuite() { content = std::make_unique<Testing::ContentCopy>(); }
    static void TearDownTestSuite() { content.reset(); }

    SpecialHandStates() {
        player = &world.BuildLevelPlayer("PW_Fire");
        // Has to come before Init, which makes these three along with the fire weapon. Weapon()
        // looks among the weapons already made and would throw for them otherwise.
        player->GetWeaponSelector().AddOnInit({}, {"PW_Blades", "PW_Cannon", "PW_MoneyGun"});
        EXPECT_TRUE(world.RunUntil(player->GetWeaponSelector().Init()));
        world.Frames(5);
    }

    // The ASSERT leaves this helper alone, not the test that called it, so the test's own checks
    // still run after a failed selection.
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
    // Looks at the direct children of the hand anchors and matches by name, so one blade in each
    // hand counts as 2.
    int CountUnderHands(std::string_view name) const {
        int count = 0;
        for (const auto& anchor : player->GetHandsView().GetHandsWeaponsAnchors()) {
            for (std::size_t i = 0; i < anchor->GetObject().GetChildCount(); ++i) {
                count += anchor->GetObject().GetChild(i).GetName() == name ? 1 : 0;
            }
        }
        return count;
    }
    /// A tap in the middle of the screen, as the tap control hands it to the weapon in the hands.
    void Tap() const {
        // Raises the control's event directly, without the pointer and without running a frame.
        // Tests rely on this to see what a tap does before any time has passed.
        const Engine::Vector2 middle(270.0F, 480.0F);
        player->GetControl().OnAttackInPointDirection.Raise(middle, player->GetControl().FindTargetPoint(middle));
    }
    /// Counts the shots of the weapon's toolkit launcher.
    void CountShots(const std::string& weaponId, int& shots) const {
        // The launcher is found through its interface, as it may be any component of the weapon.
        // The listener keeps a reference to the caller's counter, so that variable has to live as
        // long as shots can still come.
        for (auto* part : Weapon(weaponId).GetObject().GetComponentsInChildren<Engine::Component>(true)) {
            if (auto* launcher = dynamic_cast<Toolkit::IProjectilesLaunchingNotifier*>(part)) {
                launcher->OnLaunched().Add(player,
                                           [&shots](Engine::Vector3 /*at*/, Engine::Vector3 /*to*/) { ++shots; });
            }
        }
    }
    // Call this with the money gun in the hands: the gun is made when the weapon is taken and goes
    // when it is left, and the result is dereferenced here. For the same reason the reference must
    // not be kept across a swap.
    MoneyGunView& Gun() const {
        return dynamic_cast<MoneyGunView&>(
            *dynamic_cast<HandGunWeaponHandState&>(Weapon("PW_MoneyGun").GetState()).GetGun());
    }
    std::string Current() const { return player->GetWeaponSelector().GetArsenal().GetCurrentWeapon()->GetId(); }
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
    // Found before the blades are first taken. Over three rounds the count has to stay at 2;
    // blades grown anew on each selection would make it 4 and then 6.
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
    // The mesh and the sleeve, material 1, are remembered before the cannon is taken, so that the
    // way back can be compared with the very same assets.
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
    // Unlike the blades, which stay and are hidden, the gun must be gone from the anchors after
    // each round. The second round shows that it is made again and still just once.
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

TEST_F(SpecialHandStates, EveryShotOfTheMoneyGunsSequenceFiresAndPlaysAClipAndItsEndRemovesTheTapsListener) {
    int shots = 0;
    int clips = 0;
    CountShots("PW_MoneyGun", shots);
    player->GetHandsView().GetHandsAnimator().OnAttackStarted.Add(player, [&clips] { ++clips; });
    Select("PW_MoneyGun");
    MoneyGunView& gun = Gun();
    int ends = 0;
    // Added after the selection because the gun, and its events with it, does not exist before.
    gun.ShootingEndEvent.AddListener(player, [&ends] { ++ends; });
    // Three shots run over several frames. Zero is the edge case: the sequence has to end inside
    // the tap itself, which is why the ends are checked before any frame runs.
    for (const int amount : {3, 0}) {
        SCOPED_TRACE(amount);
        shots = 0;
        clips = 0;
        ends = 0;
        gun.shotsAmount = amount;
        Tap();
        EXPECT_EQ(ends, amount == 0 ? 1 : 0) << "without shots the sequence ends at once";
        world.Frames(60);
        EXPECT_EQ(shots, amount);
        EXPECT_EQ(clips, amount);
        EXPECT_EQ(ends, 1);
        // Raises the shot event by hand after the sequence. A listener left over from the tap
        // would fire once more and give 4 shots instead of 3, or 1 instead of 0.
        gun.ShootingPointEvent.Invoke();
        EXPECT_EQ(shots, amount) << "the tap's listener went with the end of its sequence";
    }
    EXPECT_TRUE(world.log.GetTexts(Engine::Log::Level::Error).empty());
}

TEST_F(SpecialHandStates, AGunShotThatComesDuringASwapFiresNothingAndTheSwapEnds) {
    int shots = 0;
    CountShots("PW_MoneyGun", shots);
    Select("PW_MoneyGun");
    Gun().shotsAmount = 3;
    // No frame passes between this tap and the selection below, so the whole shot sequence falls
    // into the swap.
    Tap();
    // The first shot is due 0.2 s on, in the middle of the swap clip, before its swap point.
    const auto swap = player->GetWeaponSelector().SelectWeapon("PW_Fire");
    ASSERT_TRUE(world.RunUntil(swap, 2.0));
    EXPECT_EQ(Current(), "PW_Fire");
    // Leaves time for the second and third shots too, had anything of the sequence outlived the
    // gun.
    world.Frames(60);
    EXPECT_EQ(shots, 0) << "no shot during the swap, and none from a gun that has gone";
    EXPECT_EQ(CountUnderHands("MoneyGun"), 0);

    auto& fire = *Weapon("PW_Fire").GetObject().GetComponentInChildren<CooldownWeapon>(true);
    // The cooldown is read straight after the tap, without a frame between, so it has to start
    // with the tap and not with the attack point.
    Tap();
    EXPECT_TRUE(fire.IsOnCooldown()) << "the next weapon takes taps";
    EXPECT_TRUE(world.log.GetTexts(Engine::Log::Level::Error).empty());
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
