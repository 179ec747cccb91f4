/*
 * Checks how a sword weapon deals its two kinds of damage: by the blade itself and by a slash that
 * flies off ahead. The fixture writes small templates to a folder and throws a single slash to
 * record the receiver, point and direction it reports. A second fixture builds on the same
 * templates and adds hands, one blade and the weapon, to follow a whole attack and the time for
 * which its blade cuts. Distances and speeds are chosen so that frames turn easily into metres and
 * seconds.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/scene/object.h"
#include "framework/tools/tools_types.h"
#include "game/player/character/hands_view.h"
#include "game/player/character/player_character_view.h"
#include "game/player/missiles/range_fixture.h"
#include "game/player/weapons/cutting_swords.h"

namespace Kestrova::Vortane::Game {
namespace {

/// The range with a slash of a small trigger box flying 3 m in three seconds, slow enough to
/// meet a surface within a few centimetres.
class SwordSlashes : public RangeTest {
protected:
    // What the slash hands to its callback for one hit. The receiver is kept only to be compared
    // by address.
    struct Hit {
        Toolkit::AttackReceiver* receiver;
        Engine::Vector3 point;
        Engine::Vector3 direction;
    };

    SwordSlashes() {
        // The tool types are added before any of the templates below is instantiated.
        Framework::AddToolsTypes(types);
        Engine::WriteFile(folder / "Slashes/Look.json", R"({"name": "Look", "components": [
            {"type": "Rigidbody", "isKinematic": true},
            {"type": "BoxCollider", "isTrigger": true, "size": [0.1, 0.1, 0.1]},
            {"type": "TriggerSource"}]})");
        Engine::WriteFile(folder / "Slashes/Slash.json", R"({"name": "Slash", "components": [
            {"type": "SwordSlash", "slashFx": "Slashes/Look", "hitFx": "Fx/Puff", "movementDistance": 3,
             "movementSpeed": 1}]})");
        Engine::WriteFile(folder / "Slashes/Blade.json", R"({"name": "Blade", "components": [
            {"type": "Rigidbody", "isKinematic": true},
            {"type": "BoxCollider", "id": "edge", "isTrigger": true, "size": [0.2, 2, 0.2]},
            {"type": "Sword", "trigger": "#edge", "hitFx": "Fx/Puff"}]})");
        // The two damages differ on purpose: a blow of 30 came from the blade and one of 12 from
        // the slash, which is how the tests tell them apart.
        Engine::WriteFile(folder / "Slashes/Swords.json", R"({"name": "Swords", "components": [
            {"type": "CuttingSwords", "swordSlashPrefab": "Slashes/Slash", "directAttackSetup": {"initialDamage": 30},
             "slashAttackSetup": {"initialDamage": 12}}]})");
    }

    /// Throws a slash from `from` along `direction` and waits for its end.
    std::vector<Hit> Throw(Engine::Vector3 from, Engine::Vector3 direction) {
        std::vector<Hit> hits;
        auto& slash = Make<SwordSlash>("Slashes/Slash", from);
        const Engine::Task<> flight = slash.MoveInDirection(
            direction, [&hits](Toolkit::AttackReceiver& receiver, Engine::Vector3 point, Engine::Vector3 along) {
                hits.push_back({&receiver, point, along});
            });
        // The flight takes 3 s, or about 180 frames at 60 a second, so 400 leave ample room while
        // a stuck flight still ends the loop. The callback writes into a local list, so the flight
        // has to be over before the return.
        for (int i = 0; i < 400 && !flight.IsCompleted(); ++i) {
            app.Frames();
        }
        EXPECT_TRUE(flight.IsCompleted());
        return hits;
    }
};

// The slash moves about 1.7 cm a frame, so 5 cm on each axis allows for meeting the surface up to
// a few frames off.
void ExpectNear(Engine::Vector3 actual, Engine::Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 0.05F) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.05F) << what;
    EXPECT_NEAR(actual.z, expected.z, 0.05F) << what;
}

TEST_F(SwordSlashes, ASlashHitsEachReceiverOnceWhereItsRayMeetsTheSurface) {
    Struck& imp = ImpAt(2.0F);
    const std::vector<Hit> hits = Throw({0.0F, 0.0F, 0.0F}, {0.0F, 0.0F, 1.0F});
    ASSERT_EQ(hits.size(), 1U) << "the body and the head are one receiver";
    EXPECT_EQ(hits[0].receiver, imp.GetObject().GetComponent<Toolkit::AttackReceiver>());
    ExpectNear(hits[0].point, {0.0F, 0.0F, 2.0F}, "the near surface");
    ExpectNear(hits[0].direction, {0.0F, 0.0F, 1.0F}, "into the surface");
}

TEST_F(SwordSlashes, ASlashThatStartsInsideUsesTheClosestPointAndItsFlight) {
    ImpAt(-0.3F);  // the body's centre 0.2 m ahead, the slash inside it
    // A diagonal flight sets the direction of flight apart from the straight line to the body's
    // centre, and puts every point of the path at x = z.
    const Engine::Vector3 along = Engine::Normalize(Engine::Vector3{1.0F, 0.0F, 1.0F});
    const std::vector<Hit> hits = Throw({0.0F, 0.0F, 0.0F}, along);
    ASSERT_EQ(hits.size(), 1U);
    const Engine::Vector3 point = hits[0].point;
    // The near surface is 0.5 m from the centre, so a distance below 0.45 m can only be a point
    // inside the body.
    EXPECT_LT(glm::length(point - Engine::Vector3{0.0F, 0.0F, 0.2F}), 0.45F)
        << "the slash's own place, inside, and no point of the surface";
    EXPECT_NEAR(point.x, point.z, 0.02F) << "on the line of flight";
    ExpectNear(hits[0].direction, along, "the direction of flight");
}

/// A sword weapon with one blade held upright 1.5 m ahead, and hands at the origin for its slashes to leave from.
class CuttingSwordsTest : public SwordSlashes {
protected:
    CuttingSwordsTest() {
        Engine::Object& hands = Engine::CreateObject("Hands");
        auto& view = hands.AddComponent<CharacterHandsView>();
        // Slashes leave from this anchor; the hands object is never moved, so it stays at the
        // origin.
        view.handsCastAnchor = hands.GetTransform();
        handsView = &view;
        blade = &Make<Sword>("Slashes/Blade", {0.0F, 0.3F, 1.5F});
        swords = &Make<CuttingSwords>("Slashes/Swords");
        // The blade is made on its own here, so it has to be entered in the weapon's list for an
        // attack to switch its cutting on.
        swords->CurrentKatanaInstances.emplace_back(*blade);
        app.Frames();
    }

    CharacterHandsView* handsView = nullptr;
    Sword* blade = nullptr;
    CuttingSwords* swords = nullptr;
};

TEST_F(CuttingSwordsTest, AnAttackCutsWithTheBladeAndTheSlashOnceEachAndTellsOfEachHitAfterHandingItOver) {
    Struck& imp = ImpAt(1.0F);  // the blade stands in its body and its head
    app.Frames(3);
    EXPECT_TRUE(imp.blows.empty()) << "a blade cuts only during an attack";
    // Notes how many blows the imp had received when each hit was announced. The expected 1 and 2
    // show that a blow is handed over before its event; the other way round would give 0 and 1.
    std::vector<std::size_t> blowsAtHit;
    int used = 0;
    swords->OnAttackHit().Add(blade, [&] { blowsAtHit.push_back(imp.blows.size()); });
    swords->OnAttackUsed().Add(blade, [&used] { ++used; });

    const Engine::Task<> attack = swords->PerformHandsDirectionAttack({0.0F, 0.0F, 1.5F}, *handsView);
    // In 60 frames the slash covers about 1 m. Its box reaches 0.05 m ahead of its centre, so it
    // touches the surface at 1 m shortly before that. The attack is complete by then, although the
    // slash could fly on for 3 m.
    app.Frames(60);
    EXPECT_TRUE(attack.IsCompleted());
    EXPECT_EQ(used, 1);
    ASSERT_EQ(imp.blows.size(), 2U) << "one cut although two of its colliders touch the blade, and one slash hit";
    EXPECT_EQ(blowsAtHit, (std::vector<std::size_t>{1, 2}));
    // The order of the two blows is left open, so they are sorted out by damage.
    const Toolkit::InitialAttack& cut = imp.blows[0].damage == 30 ? imp.blows[0] : imp.blows[1];
    const Toolkit::InitialAttack& slash = imp.blows[0].damage == 30 ? imp.blows[1] : imp.blows[0];
    EXPECT_EQ(cut.damage, 30);
    ExpectNear(cut.direction, {0.0F, 1.0F, 0.0F}, "a cut goes along the blade");
    EXPECT_EQ(slash.damage, 12);
    ExpectNear(slash.point, {0.0F, 0.0F, 1.0F}, "the slash meets the near surface");
}

TEST_F(CuttingSwordsTest, TheCuttingEndsHalfASecondOfRealTimeAfterTheAttackPointOrAtTheNextAttack) {
    // At a quarter of the speed half a real second is only 0.125 s of game time. A countdown in
    // game time would still be running at 0.55 s, so the checks below tell the two clocks apart.
    app.GetClock().SetTimeScale(0.25F);
    const Engine::Task<> attack = swords->PerformHandsDirectionAttack({0.0F, 0.0F, 5.0F}, *handsView);
    // No frame has run yet: the cutting starts within the call itself.
    EXPECT_TRUE(blade->CuttingIsActive());
    app.Frames(27);
    EXPECT_TRUE(blade->CuttingIsActive()) << "0.45 s in";
    EXPECT_FALSE(attack.IsCompleted());
    app.Frames(6);
    EXPECT_FALSE(blade->CuttingIsActive()) << "0.55 s in, however slow the game runs";
    EXPECT_TRUE(attack.IsCompleted());

    const Engine::Task<> first = swords->PerformHandsDirectionAttack({0.0F, 0.0F, 5.0F}, *handsView);
    // Three frames are only 0.05 s, far from the half second, so it must be the stop that ends the
    // cutting.
    app.Frames(3);
    swords->StopCurrentAttack();
    EXPECT_FALSE(blade->CuttingIsActive());
    EXPECT_TRUE(first.IsCompleted()) << "a stopped attack ends at once";
    app.GetClock().SetTimeScale(1.0F);
    // Back at normal speed, 200 frames outlast the 3 s flight of a slash, so errors from its end
    // would be in the log as well.
    app.Frames(200);
    EXPECT_TRUE(log.GetTexts(Engine::Log::Level::Error).empty());
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
