/*
 * Checks the player as the game builds it, for a level and for the home scene, against a real
 * content copy and a world that runs frames on demand. Tests build a player through the world's
 * services, let a frame pass, then read health, weapons, control and target state from the view.
 * Blows go in through the attack receiver on the player object, and what follows is collected from
 * signals, events, the journal and the log. The content copy is shared by the suite, while each
 * test gets its own world on top of it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/camera/target_group.h"
#include "engine/camera/virtual_camera.h"
#include "game/common/game_signals.h"
#include "game/levels/crafted_weapons_provider.h"
#include "game/player/arsenal/player_arsenal.h"
#include "game/player/character/hands_view.h"
#include "game/player/character/player_builder.h"
#include "game/player/character/player_character_view.h"
#include "game/player/character/player_tap_control.h"
#include "game/player/player_world.h"
#include "toolkit/damage/attack.h"

namespace Kestrova::Vortane::Game {
namespace {

class PlayerCharacter : public ::testing::Test {
protected:
    // Made once for the whole suite and before the first fixture, because the world member of each
    // fixture dereferences it during construction.
    static void SetUpTestSuite() { content = std::make_unique<Testing::ContentCopy>(); }
    static void TearDownTestSuite() { content.reset(); }

    /// One blow through the player's hit receiver, as an enemy's attack lands.
    static void Hit(PlayerCharacterView& player, int damage) {
        Toolkit::Attack attack;
        // The initial attack is optional, so it has to be given a value before its damage and
        // types can be written through it.
        attack.initialAttack = Toolkit::InitialAttack{};
        attack.initialAttack->damage = damage;
        attack.initialAttack->types = {Toolkit::AttackModifierType::Base};
        // The receiver is dereferenced without a check, so a player built without one on its root
        // object crashes here and does not fail neatly.
        player.GetObject().GetComponent<Toolkit::AttackReceiver>()->TryReceiveAttack(attack);
    }

    static std::unique_ptr<Testing::ContentCopy> content;
    Testing::PlayerWorld world{*content};
};

// A static member that is not inline needs this one definition outside the class. It starts out
// null and is filled in the suite set-up.
std::unique_ptr<Testing::ContentCopy> PlayerCharacter::content;

TEST_F(PlayerCharacter, TheLevelPlayerTakesTheBaseHealthUnlessTheLevelSetsItsOwn) {
    struct Case {
        std::optional<int> levelMaxHealth;
        int expected;
    };
    // With no value the level gets no config at all. With -1 it has one whose health counts as
    // unset, so both give the base 150, and only 80 replaces it.
    for (const Case& test : {Case{std::nullopt, 150}, Case{-1, 150}, Case{80, 80}}) {
        // Declared before the level that points at it, and both last until the player of this pass
        // has been destroyed.
        LevelConfig config;
        Level level;
        if (test.levelMaxHealth) {
            config.PlayerSpecifications.MaxHealth = *test.levelMaxHealth;
            level.Config = &config;
        }
        PlayerCharacterView& player = world.BuildLevelPlayer("PW_Fire", level);
        world.Frames(1);
        EXPECT_EQ(player.GetDamageHandler().MaxHealth(), test.expected);
        EXPECT_EQ(player.GetDamageHandler().CurrentHealth(), test.expected);
        EXPECT_TRUE(player.IsAlive());
        EXPECT_EQ(player.GetWeaponSelector().InitialWeapons, std::vector<std::string>{"PW_Fire"});
        EXPECT_EQ(player.GetWeaponSelector().PreLoadedWeapons, std::vector<std::string>{"PW_Fire"});
        EXPECT_EQ(player.GetHandsView().GetHandsAnimator().GetObject().GetName(), "Hands");
        EXPECT_TRUE(player.GetControl().IsEnabled());
        // Takes this pass's player away, so that the next case starts without a player left over
        // from the last one.
        Engine::Destroy(player.GetObject());
    }
}

TEST_F(PlayerCharacter, BuildingALevelPlayerTakesTheStoredWeaponAndWithoutOneBuildsNothing) {
    PlayerCharacterView& first = world.BuildLevelPlayer("PW_Ice");
    // Building the player has used up the stored weapon, so a craft is required again, yet the
    // last crafted weapon can still be read as PW_Ice.
    EXPECT_TRUE(world.Resolve<CraftedWeaponsProvider>().CraftIsRequired());
    ASSERT_TRUE(world.Resolve<ICraftedWeaponProvider>().LastCraftedWeapon().has_value());
    EXPECT_EQ(world.Resolve<ICraftedWeaponProvider>().LastCraftedWeapon()->Id, "PW_Ice");

    // Counted after the first player stands, so a half-made second one left behind by the throwing
    // call would show as an extra root.
    const std::size_t objects = first.GetObject().GetScene()->GetRootCount();
    // The same call that serves a level fails here only because the stored weapon is gone: it has
    // to throw and leave the scene as it was.
    EXPECT_THROW(world.Resolve<IPlayerInstanceProvider>().CreateNewInstance(Level{}, nullptr), Engine::Error);
    EXPECT_EQ(first.GetObject().GetScene()->GetRootCount(), objects) << "no second player was made";
}

TEST_F(PlayerCharacter, TheHomePlayerHasTheBaseHealthNoWeaponAndWaitsToBeTapped) {
    Engine::Object& home = Engine::CreateObject("CraftingScene");
    PlayerCharacterView& player =
        world.Resolve<IPlayerInstanceProvider>().CreateInstanceForCraftScene(&home.GetTransform());
    world.Frames(1);
    EXPECT_EQ(player.GetObject().GetParent(), &home);
    EXPECT_EQ(player.GetDamageHandler().MaxHealth(), 150);
    EXPECT_FALSE(player.GetControl().IsEnabled());
    EXPECT_TRUE(player.GetWeaponSelector().InitialWeapons.empty());
    // A home player neither needs nor leaves a crafted weapon, unlike the level player, which
    // cannot be made without one.
    EXPECT_FALSE(world.Resolve<ICraftedWeaponProvider>().LastCraftedWeapon().has_value());
}

TEST_F(PlayerCharacter, AcceptedBlowsAreReportedAndTheLethalOneKillsOnceAndLastly) {
    PlayerCharacterView& player = world.BuildLevelPlayer("PW_Fire");
    world.Frames(1);
    auto& target = *player.GetObject().GetComponent<PlayerAffectsTargetView>();
    EXPECT_TRUE(target.IsActiveTarget());
    std::vector<std::string> heard;
    // Each listener notes whether the player was alive when it was called, so the strings compared
    // below prove the order of state changes as well as of the calls.
    world.Resolve<Engine::SignalBus>().Subscribe<PlayerReceivedDamage>(
        [&] { heard.push_back(player.IsAlive() ? "damage" : "damage after death"); });
    player.OnDeath.Add(&player, [&] { heard.push_back(player.IsAlive() ? "death while alive" : "death"); });
    target.OnAvailabilityChanged().Add(
        &player, [&](bool available) { heard.push_back(available ? "available" : "unavailable"); });

    // A blow of zero is the edge case: it raises no damage signal and plays no hurt sound.
    Hit(player, 0);
    EXPECT_TRUE(heard.empty()) << "nothing was taken";
    EXPECT_EQ(world.CountJournalled("HeavyImpact"), 0);
    Hit(player, 60);
    EXPECT_EQ(world.CountJournalled("HeavyImpact"), 1) << "the hurt sound with its haptic";
    // 150 at the start less the 60 of the one blow that counted.
    EXPECT_EQ(player.GetDamageHandler().CurrentHealth(), 90);
    EXPECT_FALSE(world.log.Contains(Engine::Log::Level::Log, "Player death!"));
    // Far more than the 90 left, so health must stop at 0 and not go negative. The two blows after
    // it come by both ways in, the receiver and the target view, and neither may be heard.
    Hit(player, 500);
    Hit(player, 30);
    target.SingleAffectWith({.damage = 10});
    // The two damage entries belong to the 60 and the 500. The lethal blow is reported while the
    // player still counts as alive, then death is told with the player already dead, and the
    // target becomes unavailable last.
    EXPECT_EQ(heard, (std::vector<std::string>{"damage", "damage", "death", "unavailable"}));
    EXPECT_EQ(player.GetStatus(), PlayerStatus::IsDead);
    EXPECT_EQ(player.GetDamageHandler().CurrentHealth(), 0);
    EXPECT_FALSE(target.IsActiveTarget());
    const std::vector<std::string> logged = world.log.GetTexts(Engine::Log::Level::Log);
    // Compares the whole text with its colour tag. A count of one shows that the blows after death
    // did not log it again.
    EXPECT_EQ(std::ranges::count(logged, "<color=#FF0000>Player death!</color>"), 1);
}

TEST_F(PlayerCharacter, TheHeadCameraLooksAtTheLevelsTargetsOnceThePlayerIsPlaced) {
    PlayerCharacterView& player = world.BuildLevelPlayer("PW_Fire");
    Engine::Object& group = Engine::CreateObject("Targets");
    group.GetTransform().SetPosition({0, 1, 8});
    auto& targets = group.AddComponent<Engine::TargetGroup>();
    player.InitCameraTarget(targets, nullptr);
    ASSERT_NE(player.GetHeadCamera(), nullptr);
    EXPECT_EQ(player.GetHeadCamera()->lookAt.Get(), &group.GetTransform());
    // The real camera follows the head camera over time, so it gets half a second of frames before
    // its direction is read.
    world.Frames(30);
    const Engine::Vector3 forward = world.camera->GetTransform().GetForward();
    // Measured from where the camera really is, since it sits with the player's head and not at
    // the origin.
    const Engine::Vector3 toTargets =
        Engine::Normalize(Engine::Vector3(0, 1, 8) - world.camera->GetTransform().GetPosition());
    // The dot product of two unit vectors is the cosine of the angle between them, so 0.99 allows
    // about eight degrees.
    EXPECT_GT(glm::dot(forward, toTargets), 0.99F) << "the real camera shows what the head camera looks at";
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
