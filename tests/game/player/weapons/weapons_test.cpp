/*
 * Fires missile weapons down a range and checks whom they hit, in which order their events come
 * and what stays behind when objects are destroyed in mid-shot. The fixture writes every weapon
 * event and every cooldown value into two lists, so a test can compare a whole sequence and not
 * just a final state. A usual test places targets, starts an attack from the hands and runs frames
 * until no launcher or blast is left. Others destroy weapons or the whole scene at chosen frames
 * and count the tweens and coroutines still alive.
 */
#include "engine/async/frame.h"
#include "engine/scene/scene.h"
#include "game/common/game_signals.h"
#include "game/player/character/hands_view.h"
#include "game/player/missiles/range_fixture.h"
#include "game/player/weapons/exploding_missile_weapon.h"
#include "game/player/weapons/thunder_missiles.h"

namespace Kestrova::Vortane::Game {
namespace {

using Engine::Vector3;

/// The fixture's weapons in a pair of hands whose cast anchor stands at the origin, with the cooldown signals and the
/// weapon events written down.
class Weapons : public RangeTest {
protected:
    // The signal is declared on the bus before it is subscribed to. Shots leave from the anchor,
    // so with the hands left at the origin each one starts at (0, 0, 0).
    Weapons() {
        bus.DeclareSignal<WeaponCooldownUpdated>();
        bus.Subscribe<WeaponCooldownUpdated>(
            [this](const WeaponCooldownUpdated& signal) { cooldowns.emplace_back(signal.id, signal.normalizedValue); });
        hands.handsCastAnchor = hands.GetTransform();
    }

    // Makes the weapon and writes its four events down as short words in the shared list. Two
    // weapons made in one test write to the same list, so their events would mix; tests that
    // compare the list use one weapon.
    template <class T>
    T& Weapon(std::string_view path) {
        T& weapon = Make<T>(path);
        weapon.OnAttackUsed().Add(&weapon, [this] { events.emplace_back("used"); });
        weapon.OnAttackHit().Add(&weapon, [this] { events.emplace_back("hit"); });
        weapon.OnExplosionStart().Add(&weapon, [this] { events.emplace_back("explosion"); });
        weapon.OnExplosionHit().Add(&weapon, [this] { events.emplace_back("exploded"); });
        return weapon;
    }
    /// Frames until no launcher or exploder is left.
    void RunUntilSettled() {
        // A frame runs before the first check, so a shot just asked for gets the chance to appear.
        // After 300 frames the wait is given up and the test fails instead of hanging.
        for (int i = 0; i < 300; ++i) {
            app.Frames();
            if (app.world.FindComponents<MissilesLauncher>(true).empty() &&
                app.world.FindComponents<AoeEffect>(true).empty()) {
                return;
            }
        }
        ADD_FAILURE() << "the shot never ended";
    }

    // The order of these members matters: they are initialized from top to bottom, and `hands` is
    // added to the object made on the line before it.
    Engine::SignalBus& bus = container.Resolve<Engine::SignalBus>();
    Engine::Object& handsObject = Engine::CreateObject("Hands");
    CharacterHandsView& hands = handsObject.AddComponent<CharacterHandsView>();
    std::vector<std::pair<std::string, float>> cooldowns;
    std::vector<std::string> events;
};

TEST_F(Weapons, ACooldownSendsTheRemainingFractionFromOneToZeroAndIsReadyAtItsEnd) {
    auto& weapon = Weapon<BaseExplodingMissileWeapon>("Weapons/Fire");
    // With no duration both ends are still sent, 1 and then 0, so a listener showing the cooldown
    // is always told that it is over.
    weapon.cooldownDuration = 0.0F;
    weapon.StartCooldown();
    EXPECT_FALSE(weapon.IsOnCooldown()) << "no cooldown: over within the call";
    EXPECT_EQ(cooldowns, (std::vector<std::pair<std::string, float>>{{"PW_Fire", 1.0F}, {"PW_Fire", 0.0F}}));

    cooldowns.clear();
    weapon.cooldownDuration = 0.5F;
    weapon.StartCooldown();
    // Switched off right after the start, so the whole countdown runs on an inactive object. Half
    // a second at 60 frames a second gives the 30 frames expected below.
    weapon.GetObject().SetActive(false);
    int frames = 0;
    while (weapon.IsOnCooldown() && frames < 100) {
        app.Frames();
        ++frames;
    }
    EXPECT_EQ(frames, 30) << "it counts on while its object is inactive";
    ASSERT_GE(cooldowns.size(), 3U);
    EXPECT_EQ(cooldowns.front().second, 1.0F);
    // The first value after the start comes one frame later: 1 of 30 frames is gone, which leaves
    // 29/30, or about 0.967.
    EXPECT_NEAR(cooldowns[1].second, 1.0F - 1.0F / 30.0F, 1e-4F);
    // Sorted by `greater` means that the values never rise; equal neighbours are allowed, which
    // the two zeros at the end need.
    EXPECT_TRUE(std::ranges::is_sorted(cooldowns, std::greater<>(), [](const auto& sent) { return sent.second; }));
    EXPECT_EQ(cooldowns.back().second, 0.0F);
    EXPECT_EQ(cooldowns[cooldowns.size() - 2].second, 0.0F) << "the countdown's last value, then the end's";

    cooldowns.clear();
    weapon.cooldownDuration = 0.2F;
    weapon.StartCooldown();
    // One frame of 0.3 s oversteps the whole 0.2 s. Unclamped, the fraction would be (0.2 - 0.3) /
    // 0.2 = -0.5.
    app.loop.RunFrame(0.3);
    EXPECT_FALSE(weapon.IsOnCooldown());
    EXPECT_EQ(cooldowns[1].second, 0.0F) << "a long frame clamps the rest to 0, never below";
}

TEST_F(Weapons, AnExplodingMissileHitsItsReceiverDirectlyAndItsBlastReachesTheReceiversAround) {
    // The target stands in the line of fire. The other imp is 1.4 m to the side, out of the
    // missile's way but within reach of the blast.
    Struck& target = ImpAt(4.0F, 0.0F, "Target");
    Struck& beside = ImpAt(4.5F, 1.4F, "Beside");
    auto& weapon = Weapon<BaseExplodingMissileWeapon>("Weapons/Fire");
    const Engine::Task<> attack = weapon.PerformHandsDirectionAttack({0.0F, 0.0F, 20.0F}, hands);
    RunUntilSettled();
    ASSERT_TRUE(attack.IsSucceeded());
    // The target is struck twice, first by the missile with 25 and then by the blast with 10.
    // Events are counted differently: the blast reaches two receivers and still raises "exploded"
    // once.
    ASSERT_EQ(target.blows.size(), 2U);
    EXPECT_EQ(target.blows[0].damage, 25);
    EXPECT_EQ(target.blows[0].types, std::vector<Toolkit::AttackModifierType>{Toolkit::AttackModifierType::Burning});
    EXPECT_GT(target.blows[0].direction.z, 0.9F) << "into the receiver, away from the missile";
    EXPECT_EQ(target.blows[1].damage, 10);
    ASSERT_EQ(beside.blows.size(), 1U) << "the blast only";
    EXPECT_EQ(beside.blows[0].damage, 10);
    EXPECT_GT(beside.blows[0].direction.x, 0.5F) << "away from the blast";
    EXPECT_EQ(events, (std::vector<std::string>{"used", "hit", "explosion", "exploded"}));
}

TEST_F(Weapons, DestroyingEverythingAtAnyFrameOfAnAttackLeavesNoTweenCoroutineOrErrorBehind) {
    // Coroutines already alive before the first attack are none of the weapons' doing, so the
    // later counts are compared with this number and not with zero.
    const std::int64_t coroutinesBefore = Engine::Frame::CountLive();
    // The frames are spread over the attack, from 0, where nothing has run since the calls, to 40,
    // so that the destruction meets it in different stages.
    for (const int frames : {0, 5, 20, 26, 40}) {
        SCOPED_TRACE(frames);
        ImpAt(4.0F, 0.0F, "Target");
        ImpAt(4.5F, 1.4F, "Beside");
        auto& fire = Weapon<BaseExplodingMissileWeapon>("Weapons/Fire");
        auto& thunder = Weapon<ThunderMissiles>("Weapons/Thunder");
        fire.PerformHandsDirectionAttack({0.0F, 0.0F, 20.0F}, hands);
        thunder.PerformHandsDirectionAttack({0.0F, 0.0F, 20.0F}, hands);
        fire.StartCooldown();
        app.Frames(frames);
        const Engine::Scene& scene = app.world.GetActiveScene();
        for (std::size_t i = 0; i < scene.GetRootCount(); ++i) {
            // The hands stay, because the fixture holds a reference to them and the next round
            // attacks from them again.
            if (&scene.GetRoot(i) != &handsObject) {
                Engine::Destroy(scene.GetRoot(i));
            }
        }
        // A few frames let the destruction be carried out and give anything still waiting on the
        // destroyed objects a chance to run and show an error.
        app.Frames(3);
        EXPECT_EQ(tweens.CountAlive(), 0U);
        EXPECT_EQ(Engine::Frame::CountLive(), coroutinesBefore);
    }
    EXPECT_TRUE(log.GetTexts(Engine::Log::Level::Error).empty());
}

TEST_F(Weapons, AWeaponDestroyedWhileItsShotIsOutTakesItsLaunchersAndBlastsWithIt) {
    // 10: both groups in flight; 26: the fire blast spreading while thunder still flies.
    for (const int frames : {10, 26}) {
        SCOPED_TRACE(frames);
        Engine::Object& imp = ImpAt(2.0F, 0.0F, "Target").GetObject();
        auto& fire = Weapon<BaseExplodingMissileWeapon>("Weapons/Fire");
        auto& thunder = Weapon<ThunderMissiles>("Weapons/Thunder");
        fire.PerformHandsDirectionAttack({0.0F, 0.0F, 20.0F}, hands);
        thunder.PerformHandsDirectionAttack({0.0F, 0.0F, 20.0F}, hands);
        app.Frames(frames);
        // Makes sure that a launcher or a blast is out at this moment. Without it the checks for
        // none left would also pass if the shot had already ended.
        ASSERT_FALSE(app.world.FindComponents<MissilesLauncher>(true).empty() &&
                     app.world.FindComponents<AoeEffect>(true).empty());
        // Only the weapons are destroyed here. The imp stays until after the checks, so launchers
        // and blasts can have gone only along with their weapon.
        Engine::Destroy(fire.GetObject());
        Engine::Destroy(thunder.GetObject());
        app.Frames(3);
        EXPECT_TRUE(app.world.FindComponents<MissilesLauncher>(true).empty());
        EXPECT_TRUE(app.world.FindComponents<AoeEffect>(true).empty());
        EXPECT_EQ(tweens.CountAlive(), 0U);
        Engine::Destroy(imp);
        app.Frames();
    }
    EXPECT_TRUE(log.GetTexts(Engine::Log::Level::Error).empty());
}

// Nothing stands on the range, so the missile ends by distance alone. The attack still succeeds,
// and "used" is its only event.
TEST_F(Weapons, AMissileThatFliesItsFullDistanceMakesNoExplosion) {
    auto& weapon = Weapon<BaseExplodingMissileWeapon>("Weapons/Fire");
    const Engine::Task<> attack = weapon.PerformHandsDirectionAttack({0.0F, 0.0F, 20.0F}, hands);
    RunUntilSettled();
    EXPECT_TRUE(attack.IsSucceeded());
    EXPECT_EQ(events, std::vector<std::string>{"used"});
}

TEST_F(Weapons, AMissileStoppedByAWallExplodesOverNobodyAndWithoutAnExploderOnlyItsDirectHitCounts) {
    Engine::Object& wall = WallAt(3.0F);
    auto& weapon = Weapon<BaseExplodingMissileWeapon>("Weapons/Fire");
    weapon.PerformHandsDirectionAttack({0.0F, 0.0F, 20.0F}, hands);
    RunUntilSettled();
    EXPECT_EQ(events, (std::vector<std::string>{"used", "explosion", "exploded"}))
        << "an explosion that finds nobody still starts and ends";

    Engine::Destroy(wall);
    // The second half reuses the same weapon, so the list is emptied to hold the events of the
    // second shot only.
    events.clear();
    Struck& imp = ImpAt(3.0F);
    // An empty prefab leaves the weapon without a blast: neither explosion event is raised, and
    // the imp gets the direct 25 and nothing more.
    weapon.exploderPrefab = {};
    weapon.PerformHandsDirectionAttack({0.0F, 0.0F, 20.0F}, hands);
    RunUntilSettled();
    EXPECT_EQ(events, (std::vector<std::string>{"used", "hit"}));
    ASSERT_EQ(imp.blows.size(), 1U);
    EXPECT_EQ(imp.blows[0].damage, 25);
}

TEST_F(Weapons, AThunderGroupHitsEveryReceiverItMeetsAndExplodesWhereverAMissileStops) {
    // One imp for each of three lines of flight, 1.5 m apart and at different distances, so the
    // missiles stop at different times. Three explosions are expected, one for each stop.
    std::vector<Struck*> imps{&ImpAt(2.0F, -1.5F, "Left"), &ImpAt(5.0F, 0.0F, "Middle"), &ImpAt(3.0F, 1.5F, "Right")};
    auto& weapon = Weapon<ThunderMissiles>("Weapons/Thunder");
    const Engine::Task<> attack = weapon.PerformHandsDirectionAttack({0.0F, 0.0F, 20.0F}, hands);
    RunUntilSettled();
    ASSERT_TRUE(attack.IsSucceeded());
    for (const Struck* imp : imps) {
        SCOPED_TRACE(imp->GetObject().GetName());
        // At least two blows: the direct hit of 15 and then a blast of 5. The number is left open
        // upward, since a neighbour's blast may reach the same imp.
        ASSERT_GE(imp->blows.size(), 2U);
        EXPECT_EQ(imp->blows[0].damage, 15);
        EXPECT_EQ(imp->blows[1].damage, 5);
    }
    EXPECT_EQ(events, (std::vector<std::string>{"used", "explosion", "explosion", "explosion"}))
        << "a thunder hit and an explosion's end raise nothing";
}

TEST_F(Weapons, APullingBlastPullsAndPushesLooseBodiesAndLeavesKinematicOnesAlone) {
    Engine::WriteFile(folder / "Blasts/Bodies.json", R"({"name": "Bodies", "id": "bodies", "components": [
        {"type": "Game::SphereLocator", "anchor": "#bodies", "radius": 3, "expandDuration": 0,
         "targetMask": "Everything"}]})");
    Engine::WriteFile(folder / "Weapons/Puller.json", R"({"extends": "Weapons/Fire", "name": "Puller",
        "components": [{"type": "PullingMissileWeapon", "weaponId": "PW_Puller", "missilePrefab": "Missiles/Direct",
        "exploderPrefab": "Blasts/Blast", "bodiesLocatorPrefab": "Blasts/Bodies", "pushDelay": 0.05}]})");
    ImpAt(4.0F, 0.0F, "Target");
    Struck& beside = ImpAt(4.5F, 1.4F, "Beside");
    const auto body = [](Engine::Object& object, bool kinematic) -> Engine::Rigidbody& {
        Engine::Rigidbody& rigid = object.AddComponent<Engine::Rigidbody>();
        // Without gravity a body moves only if the blast moves it, so a change of place can be put
        // down to the pull and the push.
        rigid.SetUseGravity(false);
        rigid.SetKinematic(kinematic);
        return rigid;
    };
    Engine::Rigidbody& loose = body(BallAt(4.0F, "Loose"), false);
    // The explosion happens near (0, 0, 4), which is about 2.1 m from the loose body and 2.2 m
    // from the fixed one. Both lie within the locator's radius of 3 m, so being kinematic is what
    // spares the second.
    loose.GetTransform().SetPosition({-2.0F, 0.0F, 4.5F});
    Engine::Rigidbody& fixed = body(BallAt(4.0F, "Fixed"), true);
    fixed.GetTransform().SetPosition({0.0F, 2.0F, 5.0F});
    auto& weapon = Weapon<PullingMissileWeapon>("Weapons/Puller");
    weapon.PerformHandsDirectionAttack({0.0F, 0.0F, 20.0F}, hands);
    RunUntilSettled();
    // The push comes 0.05 s after the pull, and the body needs some more frames to travel. It
    // started at x = -2 and was first drawn toward the middle, so ending below -2.05 takes a push
    // that outdoes the pull.
    app.Frames(10);
    EXPECT_EQ(fixed.GetTransform().GetPosition(), Vector3(0.0F, 2.0F, 5.0F));
    EXPECT_LT(loose.GetTransform().GetPosition().x, -2.05F) << "pushed out after its pull";
    ASSERT_EQ(beside.blows.size(), 1U);
    // The imp stands at x = 1.4, so toward the explosion means a negative x. The plain fire weapon
    // gives a positive one for the same placing.
    EXPECT_LT(beside.blows[0].direction.x, -0.5F) << "the pulling blast points toward the explosion";
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
