/*
 * Checks, frame by frame in a real scene, that the meteor weapon picks its targets, launches its
 * meteors within set limits and gives the hands back to the weapon held before. The fixture builds
 * a player with both weapons and a ground to strike; tests then place points, add enemies to them
 * and announce the current point over the signal bus. A test either selects the weapon, which
 * covers the whole route from swap to cast and back, or calls the cast or the target choice
 * directly. Meteors are followed from outside, by counting the scene's root objects by name after
 * each frame.
 */
#include "game/player/weapons/meteor_rain.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/resources.h"
#include "engine/inject/signal_bus.h"
#include "engine/physics/colliders.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/common/damage_handler.h"
#include "game/common/enemies_controller.h"
#include "game/common/game_signals.h"
#include "game/common/point.h"
#include "game/enemies/character/enemy_character_view.h"
#include "game/player/arsenal/player_arsenal.h"
#include "game/player/arsenal/player_weapon.h"
#include "game/player/character/player_character_view.h"
#include "game/player/player_world.h"

namespace Kestrova::Vortane::Game {
namespace {

using Engine::Ref;
using Engine::Transform;
using Engine::Vector3;

/// The level player with the fire weapon in its hands at a point, whose enemies the meteors are for.
class MeteorRainTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { content = std::make_unique<Testing::ContentCopy>(); }
    static void TearDownTestSuite() { content.reset(); }

    // Both weapons have to be known before Init runs, since the tests select the meteor weapon by
    // its id and Rain() looks it up among the available ones.
    MeteorRainTest() {
        player = &world.BuildLevelPlayer("PW_Fire");
        player->GetWeaponSelector().AddOnInit({}, {"PW_Meteor"});
        EXPECT_TRUE(world.RunUntil(player->GetWeaponSelector().Init()));
        Engine::Object& ground = Engine::CreateObject("Ground");
        // The box is 0.2 m high and centred at -0.1, so its top lies at y = 0, where the tests
        // stand their enemies. Along z it reaches from -10 to 30, which takes in both the near and
        // the far point.
        ground.GetTransform().SetPosition({0, -0.1F, 10});
        ground.AddComponent<Engine::BoxCollider>().SetSize(Vector3(40, 0.2F, 40));
        world.Frames(5);
    }

    /// A level point at `at`, with an enemies controller below it unless `withEnemies` is false.
    Point& MakePoint(const char* name, Vector3 at, bool withEnemies = true) {
        Engine::Object& object = Engine::CreateObject(name);
        object.GetTransform().SetPosition(at);
        Point& point = object.AddComponent<Point>();
        // The controller sits on a child of the point, where AddEnemy looks for it. A point made
        // without one must not be given to AddEnemy, which uses the found controller unchecked.
        if (withEnemies) {
            Engine::Object& challenge = Engine::CreateObject("Enemies");
            challenge.SetParent(&object);
            challenge.AddComponent<EnemiesController>();
        }
        return point;
    }
    // The status is set before the enemy joins its point, so the controller never holds one whose
    // status is still the template's. The turn of 180 degrees makes it look back along z.
    EnemyCharacterView& AddEnemy(Point& point, Vector3 at, EnemyStatus status = EnemyStatus::IsActive) {
        auto& enemy = Engine::Resources::LoadTemplate<EnemyCharacterView>("Characters/Imp/ImpEnemy")
                          .Instantiate({.position = at, .rotation = Engine::AngleAxis(180.0F, Engine::Vector3Up())});
        enemy.Status = status;
        point.GetObject().GetComponentInChildren<EnemiesController>()->AddPointEnemy(enemy);
        return enemy;
    }
    // Announces the points the way the level would, over the bus, then runs one frame. Both
    // pointers may be null; a null `next` means that no point follows.
    void GoTo(Point* current, Point* next = nullptr) {
        world.Resolve<Engine::SignalBus>().Fire(PointChanged{.Current = current, .Next = next});
        world.Frames(1);
    }
    PlayerArsenal& Arsenal() const { return player->GetWeaponSelector().GetArsenal(); }
    // Empty hands give an empty string, so a comparison with an id fails plainly instead of
    // reading through null.
    std::string Current() const {
        const PlayerWeapon* weapon = Arsenal().GetCurrentWeapon();
        return weapon == nullptr ? std::string() : weapon->GetId();
    }
    // Looks the weapon up on each call rather than keeping a pointer. A missing weapon throws,
    // which ends the test with a clear reason before anything dereferences a null.
    MeteorRain& Rain() const {
        for (const Ref<PlayerWeapon>& weapon : Arsenal().GetAvailableWeapons()) {
            if (weapon->GetId() == "PW_Meteor") {
                return *weapon->GetObject().GetComponentInChildren<MeteorRain>(true);
            }
        }
        throw Engine::Error("no meteor");
    }
    /// The meteors in the air now, by their launchers.
    std::vector<const Engine::Object*> Meteors() const {
        std::vector<const Engine::Object*> found;
        const Engine::Scene& scene = *player->GetObject().GetScene();
        for (std::size_t i = 0; i < scene.GetRootCount(); ++i) {
            // Only root objects are looked at, so a launcher counts as a meteor in the air for as
            // long as it stands at the root under this name.
            if (scene.GetRoot(i).GetName() == "MeteorLauncher") {
                found.push_back(&scene.GetRoot(i));
            }
        }
        return found;
    }
    int CountRoots(std::string_view name) const {
        int count = 0;
        const Engine::Scene& scene = *player->GetObject().GetScene();
        for (std::size_t i = 0; i < scene.GetRootCount(); ++i) {
            count += scene.GetRoot(i).GetName() == name ? 1 : 0;
        }
        return count;
    }

    // One copy serves the whole suite. It must exist before any fixture object does, because the
    // initializer of `world` dereferences it, and it is released only after the last test.
    static std::unique_ptr<Testing::ContentCopy> content;
    Testing::PlayerWorld world{*content};
    PlayerCharacterView* player = nullptr;
};

std::unique_ptr<Testing::ContentCopy> MeteorRainTest::content;

TEST_F(MeteorRainTest, TheRainStrikesTheCurrentPointsEnemiesAndHandsTheEarlierWeaponBack) {
    Point& here = MakePoint("Here", {0, 0, 6});
    Point& next = MakePoint("Next", {0, 0, 30});
    EnemyCharacterView& left = AddEnemy(here, {-1.2F, 0, 6});
    EnemyCharacterView& right = AddEnemy(here, {1.2F, 0, 6});
    EnemyCharacterView& later = AddEnemy(next, {0, 0, 30});
    GoTo(&here, &next);
    int used = 0;
    int explosions = 0;
    // The player is the key under which the listeners are kept; RemoveAll with the same key takes
    // them off again.
    Rain().OnAttackUsed().Add(player, [&] { ++used; });
    Rain().OnExplosionStart().Add(player, [&] { ++explosions; });
    ASSERT_EQ(Current(), "PW_Fire");

    player->GetWeaponSelector().SelectWeapon("PW_Meteor");
    bool meteorHeld = false;
    // The fire weapon is in the hands at the start as well, so seeing it is not enough to stop.
    // The loop ends only once the meteor weapon has been held and the fire weapon has followed it,
    // or after 240 frames.
    for (int frame = 0; frame < 240 && !(meteorHeld && Current() == "PW_Fire"); ++frame) {
        world.Frames(1);
        meteorHeld = meteorHeld || Current() == "PW_Meteor";
    }
    EXPECT_TRUE(meteorHeld);
    EXPECT_EQ(Current(), "PW_Fire") << "the fire weapon is back in the hands while the meteors still fall";
    EXPECT_EQ(used, 1);
    ASSERT_EQ(Arsenal().GetUsageStack().size(), 1U);

    // The peak is taken after every one of the 480 frames, since a single look could miss the
    // moment with the most meteors. The same stretch gives the last meteors time to fall and be
    // removed before the counts of zero below.
    std::size_t most = 0;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        world.Frames(1);
        most = std::max(most, Meteors().size());
    }
    EXPECT_LE(most, 3U) << "three at a time";
    EXPECT_GE(explosions, 3) << "most meteors strike the ground, if not an imp";
    EXPECT_EQ(left.GetDamageHandler()->CurrentHealth(), 0) << "the point's enemies were struck down";
    EXPECT_EQ(right.GetDamageHandler()->CurrentHealth(), 0);
    EXPECT_EQ(later.GetDamageHandler()->CurrentHealth(), later.GetDamageHandler()->MaxHealth())
        << "the next point's enemy is left alone while this point has active ones";
    EXPECT_EQ(CountRoots("MeteorLauncher"), 0) << "every meteor went after it finished";
    EXPECT_EQ(CountRoots("MeteorExploder"), 0) << "and every explosion";
    EXPECT_TRUE(world.log.GetTexts(Engine::Log::Level::Error).empty());
}

TEST_F(MeteorRainTest, TargetsFallBackFromTheCurrentPointsActiveEnemiesToTheNextPointThenToThePointsThemselves) {
    Point& here = MakePoint("Here", {0, 0, 6});
    Point& next = MakePoint("Next", {0, 0, 30});
    Point& bare = MakePoint("Bare", {5, 0, 5}, false);
    // Unwraps the references into plain pointers, so the lists compare by identity and by order.
    const auto targets = [](const Point* last, const Point* after) {
        std::vector<const Transform*> found;
        for (const Ref<Transform>& target : MeteorRainState::ChooseTargets(last, after)) {
            found.push_back(target.Get());
        }
        return found;
    };
    using List = std::vector<const Transform*>;
    // The steps build on each other: enemies are only ever added, so each expectation holds for
    // all those placed so far. At this point both controllers are empty.
    EXPECT_EQ(targets(&here, &next), List{&next.GetTransform()}) << "nobody anywhere: the next point itself";
    EXPECT_EQ(targets(&here, nullptr), List{&here.GetTransform()}) << "no next point: the current one";
    EXPECT_EQ(targets(&bare, nullptr), List{&bare.GetTransform()}) << "a point without enemies counts as empty";

    EnemyCharacterView& ahead = AddEnemy(next, {0, 0, 30});
    // A dead enemy beside the active one shows that the status is what counts: the expected list
    // still has a single entry.
    AddEnemy(next, {1, 0, 30}, EnemyStatus::IsDead);
    EXPECT_EQ(targets(&here, &next), List{&ahead.GetTransform()}) << "the next point's active enemies";
    EXPECT_EQ(targets(&bare, &next), List{&ahead.GetTransform()});

    AddEnemy(here, {0, 0, 6}, EnemyStatus::IsWaiting);
    EnemyCharacterView& first = AddEnemy(here, {-1, 0, 6});
    EnemyCharacterView& second = AddEnemy(here, {1, 0, 6});
    // The extra parentheses keep the preprocessor from taking the comma inside the braces as a
    // separator of macro arguments.
    EXPECT_EQ(targets(&here, &next), (List{&first.GetTransform(), &second.GetTransform()}))
        << "only the active ones, in the point's order";
}

TEST_F(MeteorRainTest, ACastLaunchesItsMeteorsAFewAtATimeAndAnEmptyCastStillTellsOfItsUse) {
    // `launched` is the total over the cast and `atOnce` the peak, which is the smaller of the
    // first two numbers: 6 meteors with 3 allowed peak at 3, while 2 with 3 allowed peak at 2.
    struct Row {
        int perAttack;
        int parallel;
        std::size_t launched;
        std::size_t atOnce;
    };
    Point& here = MakePoint("Here", {0, 0, 6});
    const Ref<Transform> target(here.GetTransform());
    for (const Row& row : {Row{6, 3, 6, 3}, Row{2, 3, 2, 2}, Row{0, 3, 0, 0}, Row{3, 1, 3, 1}}) {
        SCOPED_TRACE(row.perAttack);
        MeteorRain& rain = Rain();
        rain.missilesPerAttack = row.perAttack;
        rain.parallelMaxMissiles = row.parallel;
        rain.minSpawnDelay = 0.1F;
        int used = 0;
        rain.OnAttackUsed().Add(player, [&] { ++used; });
        // The cast is over before the meteors are counted, and the counting starts with an empty
        // `previous`. The totals thus rely on the cast's task ending while its first meteors are
        // still in the air.
        const Engine::Task<> cast = rain.PerformAttackOnTargets({target}, nullptr);
        ASSERT_TRUE(world.RunUntil(cast));
        EXPECT_EQ(used, 1);
        // A meteor is new where the frame before had none at its place: a launcher's memory may serve a later one.
        std::set<const Engine::Object*> previous;
        std::size_t launched = 0;
        std::size_t most = 0;
        for (int frame = 0; frame < 60 * 6; ++frame) {
            const auto meteors = Meteors();
            most = std::max(most, meteors.size());
            // Adds the launchers that the last frame did not have. If one frame shows A and B and
            // the next shows B and C, the sum goes up by 2 and then by 1.
            launched += static_cast<std::size_t>(std::ranges::count_if(
                meteors, [&previous](const Engine::Object* meteor) { return !previous.contains(meteor); }));
            previous = std::set<const Engine::Object*>(meteors.begin(), meteors.end());
            world.Frames(1);
        }
        EXPECT_EQ(launched, row.launched);
        EXPECT_EQ(most, row.atOnce);
        EXPECT_TRUE(Meteors().empty());
        // The listener refers to `used`, which ends with this round, while the weapon lives on
        // into the next one. Without the removal the next cast would write to a variable that is
        // gone.
        rain.OnAttackUsed().RemoveAll(player);
    }
}

TEST_F(MeteorRainTest, AnUntiltedCastStartsEachMeteorItsHeightAboveItsTargetWithinItsRangeAside) {
    Point& here = MakePoint("Here", {2, 0.5F, 6});
    MeteorRain& rain = Rain();
    // With no tilt allowed the start lies straight above the struck spot, so height and sideways
    // distance can be checked apart. The target's 0.5 m and the attack height of 4 m give the
    // expected 4.5 m.
    rain.maxAttackAngle = 0.0F;
    rain.attackHeight = 4.0F;
    rain.attackRange = 1.5F;
    const Engine::Task<> cast = rain.PerformAttackOnTargets({Ref<Transform>(here.GetTransform())}, nullptr);
    ASSERT_TRUE(world.RunUntil(cast));
    std::set<const Engine::Object*> previous;
    int launched = 0;
    for (int frame = 0; frame < 60 * 6; ++frame) {
        const auto meteors = Meteors();
        for (const Engine::Object* meteor : meteors) {
            if (!previous.contains(meteor)) {
                ++launched;
                // The place is read only in the frame in which a meteor first shows up; later it
                // has fallen and its height says nothing about the start.
                const Vector3 start = meteor->GetTransform().GetPosition();
                EXPECT_NEAR(start.y, 4.5F, 0.01F) << "4 m straight up from the target";
                EXPECT_LE(glm::length(Engine::Vector2(start.x - 2.0F, start.z - 6.0F)), 1.5F + 0.01F);
            }
        }
        previous = std::set<const Engine::Object*>(meteors.begin(), meteors.end());
        world.Frames(1);
    }
    // The number per attack is not set in this test, so the six come from the weapon's own
    // content.
    EXPECT_EQ(launched, 6);
}

// No PointChanged is fired here, so the weapon has neither a current nor a next point. It must
// still leave the hands by itself, or the player would be stuck with it.
TEST_F(MeteorRainTest, AwayFromAnyPointTheCastFallsOnNothingAndTheEarlierWeaponComesBack) {
    int used = 0;
    Rain().OnAttackUsed().Add(player, [&] { ++used; });
    player->GetWeaponSelector().SelectWeapon("PW_Meteor");
    bool meteorHeld = false;
    for (int frame = 0; frame < 240 && !(meteorHeld && Current() == "PW_Fire"); ++frame) {
        world.Frames(1);
        meteorHeld = meteorHeld || Current() == "PW_Meteor";
    }
    EXPECT_TRUE(meteorHeld);
    EXPECT_EQ(Current(), "PW_Fire");
    EXPECT_EQ(used, 0) << "no cast without a point";
    EXPECT_TRUE(world.log.GetTexts(Engine::Log::Level::Error).empty());
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
