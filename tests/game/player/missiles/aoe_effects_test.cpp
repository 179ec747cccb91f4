/*
 * Runs three kinds of area effect against imps, walls and bare receivers placed around the origin:
 * a blast that spreads outward, a hitter that keeps searching while it is enabled, and a bubble
 * that gathers receivers before it bursts. Hits and stops arrive through callbacks while frames
 * are stepped, and the tests record them in order. A blast or a bubble ends by completing its
 * task; a hitter is asked through IsHitting.
 */
#include "game/player/missiles/aoe_effects.h"

#include "range_fixture.h"

namespace Kestrova::Vortane::Game {
namespace {

using Engine::Vector3;

class AreaEffects : public RangeTest {
protected:
    /// The blast of the fixture (radius 2, 0.5 s) at the origin, started now; records what it hits and when.
    Engine::Task<AoeEffect::EffectResult> Blast() {
        Exploder& exploder = Make<Exploder>("Blasts/Blast");
        // Read after the exploder is made, so the recorded times count from the start of the
        // effect. The callbacks run after this method has returned and therefore write to members
        // of the fixture.
        start = Now();
        return exploder.StartEffect(
            [this](const ReceiverResult& hit) { hits.emplace_back(hit.result->GetObject().GetName(), Now() - start); },
            [this](const TransformResult& stop) { stops.push_back(stop.result->GetObject().GetName()); });
    }

    std::vector<std::pair<std::string, double>> hits;
    std::vector<std::string> stops;
    double start = 0.0;
};

TEST_F(AreaEffects, ABlastReachesReceiversOutwardFromItsCentreAndStopsAtTheFirstStoppingCollider) {
    ImpAt(0.5F, 0.0F, "Near");
    WallAt(1.0F);
    // The front covers 2 m in 0.5 s, or 4 m/s: Near at 0.5 m is due at 0.125 s and the wall at 1 m
    // at 0.25 s. This imp is moved about 1.77 m out on the side away from the wall, which shows
    // that the wall ends the blast there too and not just behind itself.
    ImpAt(1.5F, -3.0F, "Far").GetObject().GetTransform().SetPosition({-1.2F, 0.0F, -1.3F});
    const Engine::Task<AoeEffect::EffectResult> blast = Blast();
    EXPECT_EQ(PuffsOut(), 1U) << "the explosion effect";
    app.RunUntilDone(blast);
    ASSERT_TRUE(blast.IsSucceeded());
    ASSERT_EQ(hits.size(), 1U) << "the far one lies beyond the wall's front";
    EXPECT_EQ(hits[0].first, "Near");
    EXPECT_NEAR(hits[0].second, 0.125, frame + 1e-6);
    EXPECT_EQ(stops, std::vector<std::string>{"Wall"});
    EXPECT_NEAR(Now() - start, 0.25, frame + 1e-6) << "the blast ends when it reaches the wall";
    EXPECT_EQ(blast.GetResult().Results.size(), 1U);
}

TEST_F(AreaEffects, ABlastHitsAReceiverOfTwoCollidersOnceAndOneThatFindsNothingIsOverWithinItsCall) {
    // Nothing stands around the centre yet, so this blast adds no hits and the count below belongs
    // to the second one.
    const Engine::Task<AoeEffect::EffectResult> empty = Blast();
    EXPECT_TRUE(empty.IsSucceeded());
    ImpAt(0.2F);
    const Engine::Task<AoeEffect::EffectResult> blast = Blast();
    app.RunUntilDone(blast);
    EXPECT_EQ(hits.size(), 1U);
    EXPECT_TRUE(stops.empty());
}

TEST_F(AreaEffects, AHitterReportsEachReceiverOncePerEnablingUntilAHitOrAStoppingColliderEndsIt) {
    Engine::Object& fist = Engine::CreateObject("Fist");
    SphereLocator& reach = fist.AddComponent<SphereLocator>();
    reach.anchor = fist.GetTransform();
    reach.radius = 1.0F;
    reach.expandDuration = 0.0F;
    // The mask has to take in walls as well as imps, since a stopping collider must first be
    // found; stoppingLayers then decides which finds end the hitting.
    reach.targetMask = Engine::LayerMask::Everything();
    Hitter& hitter = fist.AddComponent<Hitter>();
    hitter.locators = {Engine::Ref<SphereLocator>(&reach)};
    hitter.stoppingLayers = Engine::LayerMask::Of(wallLayer);
    std::vector<std::string> struck;
    int stops = 0;
    // Starts a new enabling with the same recorders, so struck and stops add up over both
    // enablings.
    const auto enable = [&] {
        hitter.EnableHitting([&](const ReceiverResult& hit) { struck.push_back(hit.result->GetObject().GetName()); },
                             [&](const TransformResult& /*stop*/) { ++stops; });
    };

    hitter.isPiercing = true;
    enable();
    // Finding nothing does not end the hitting: the imp placed after these frames is still
    // reported.
    app.Frames(3);
    EXPECT_TRUE(struck.empty());
    ImpAt(0.3F);
    app.Frames(6);
    EXPECT_EQ(struck, std::vector<std::string>{"Imp"}) << "a piercing hitter reports a receiver once";
    EXPECT_TRUE(hitter.IsHitting());
    // The wall is inside the 1 m reach, so it ends even a piercing hitter.
    WallAt(0.8F);
    app.Frames(4);
    EXPECT_FALSE(hitter.IsHitting());
    EXPECT_EQ(stops, 1);

    // Imp and wall are now both in reach from the start. This one enabling adds one hit and one
    // stop, so ending at a hit does not keep the stop from being reported.
    hitter.isPiercing = false;
    enable();
    app.Frames(4);
    EXPECT_EQ(struck.size(), 2U) << "a new enabling has a hit list of its own";
    EXPECT_FALSE(hitter.IsHitting());
    EXPECT_EQ(stops, 2);
}

TEST_F(AreaEffects, ABubbleRisesGathersItsReceiversOntoARingAndHitsThemWhenItBursts) {
    Struck& imp = ImpAt(0.6F);
    Engine::Object& object = Engine::CreateObject("Bubble");
    // Set before the component is added: the bubble hides itself by scaling to zero and is back at
    // this scale after the burst.
    object.GetTransform().SetLocalScale(Vector3(2.0F));
    SphereLocator& reach = object.AddComponent<SphereLocator>();
    reach.anchor = object.GetTransform();
    reach.radius = 1.5F;
    reach.expandDuration = 0.2F;
    reach.targetMask = Engine::LayerMask::Of(enemyLayer);
    BubbleSphere& bubble = object.AddComponent<BubbleSphere>();
    bubble.locator = reach;
    bubble.flightHeight = 2.0F;
    bubble.flightDuration = 0.5F;
    bubble.postDelay = 0.1F;
    EXPECT_EQ(object.GetTransform().GetLocalScale(), Vector3(0.0F)) << "hidden until it starts";
    int explosions = 0;
    bubble.onExplosion.AddListener([&] { ++explosions; });
    std::vector<std::string> struck;
    const Engine::Task<AoeEffect::EffectResult> effect =
        bubble.StartEffect([&](const ReceiverResult& hit) { struck.push_back(hit.result->GetObject().GetName()); }, {});
    // At 0.33 s the search of 0.2 s is over but the flight of 0.5 s is not, so the imp has been
    // gathered and not yet hit.
    app.Frames(20);
    EXPECT_TRUE(struck.empty()) << "nothing is hit before the burst";
    app.RunUntilDone(effect);
    ASSERT_TRUE(effect.IsSucceeded());
    EXPECT_EQ(explosions, 1);
    // An imp has two colliders, body and head. The bubble reports both, unlike the blast, which
    // reports a receiver once.
    EXPECT_EQ(struck, (std::vector<std::string>{"Imp", "Imp"})) << "pulled and hit once per collider";
    EXPECT_EQ(object.GetTransform().GetLocalScale(), Vector3(2.0F));
    EXPECT_GT(object.GetTransform().GetPosition().y, 1.5F);
    // Left on the ground, the imp would be more than 1.5 m below the bubble by now.
    EXPECT_LT(glm::distance(imp.GetTransform().GetPosition(), object.GetTransform().GetPosition()), 0.6F)
        << "the pulled receiver rode up on the ring";
}

TEST_F(AreaEffects, TheRingHoldsPulledReceiversAStepApartAndClosesUpOverOneThatIsDestroyedAndBurstsOnTheRest) {
    // Makes a receiver with a single collider, so the burst reports it once. It has to be on
    // enemyLayer, the one layer the bubble's locator searches.
    const auto receiver = [](std::string name, Vector3 position) -> Engine::Object& {
        Engine::Object& object = Engine::CreateObject(std::move(name));
        object.SetLayer(enemyLayer);
        object.GetTransform().SetPosition(position);
        object.AddComponent<Engine::SphereCollider>().SetRadius(0.2F);
        object.AddComponent<Struck>();
        object.AddComponent<Toolkit::AttackReceiver>();
        return object;
    };
    // First has its surface 0.8 m from the centre and Second 1 m, so the front meets First earlier
    // and it takes the first slot.
    Engine::Object& first = receiver("First", {0.0F, 0.0F, 1.0F});
    Engine::Object& second = receiver("Second", {-1.2F, 0.0F, 0.0F});
    Engine::Object& object = Engine::CreateObject("Bubble");
    SphereLocator& reach = object.AddComponent<SphereLocator>();
    reach.anchor = object.GetTransform();
    reach.radius = 1.5F;
    reach.expandDuration = 0.1F;
    reach.targetMask = Engine::LayerMask::Of(enemyLayer);
    BubbleSphere& bubble = object.AddComponent<BubbleSphere>();
    bubble.locator = reach;
    // Keeps the ring from turning, so the slots can be compared with fixed offsets.
    bubble.revolvingSpeed = 0.0F;
    std::vector<std::string> struck;
    const Engine::Task<AoeEffect::EffectResult> effect =
        bubble.StartEffect([&](const ReceiverResult& hit) { struck.push_back(hit.result->GetObject().GetName()); }, {});
    app.Frames(15);

    // Used again after eight more frames, which is valid only because the bubble stays where it is
    // in between.
    const Vector3 centre = object.GetTransform().GetPosition();
    const Vector3 atFirst = first.GetTransform().GetPosition() - centre;
    const Vector3 atSecond = second.GetTransform().GetPosition() - centre;
    EXPECT_NEAR(glm::distance(atFirst, Vector3(0.0F, 0.0F, 0.4F)), 0.0F, 1e-3F) << "the first slot lies ahead";
    EXPECT_NEAR(glm::length(atSecond), 0.4F, 1e-3F);
    // Both offsets are 0.4 long, so their dot product over 0.16 is the cosine of the angle between
    // the slots; at 45 degrees the dot product is about 0.113.
    EXPECT_NEAR(glm::degrees(std::acos(glm::dot(atFirst, atSecond) / (0.4F * 0.4F))), 45.0F, 0.2F);
    EXPECT_NEAR(atSecond.y, 0.0F, 1e-4F) << "turned about the bubble's up";

    Engine::Destroy(first);
    app.Frames(8);
    EXPECT_NEAR(glm::distance(second.GetTransform().GetPosition() - centre, Vector3(0.0F, 0.0F, 0.4F)), 0.0F, 1e-3F)
        << "the one behind moves up into the free slot";
    app.RunUntilDone(effect);
    ASSERT_TRUE(effect.IsSucceeded());
    EXPECT_EQ(struck, (std::vector<std::string>{"Second"})) << "the burst hits only the receiver still there";
    EXPECT_EQ(effect.GetResult().Results.size(), 1U);
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
