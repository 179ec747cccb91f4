#include <vector>

#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/scene/object.h"
#include "framework/tools/tools_types.h"
#include "game/player/character/player_character_view.h"
#include "game/player/missiles/range_fixture.h"
#include "game/player/weapons/cutting_swords.h"

namespace Kestrova::Vortane::Game {
namespace {

/// The range with a slash of a small trigger box flying 3 m in three seconds, slow enough to
/// meet a surface within a few centimetres.
class SwordSlashes : public RangeTest {
protected:
    struct Hit {
        Toolkit::AttackReceiver* receiver;
        Engine::Vector3 point;
        Engine::Vector3 direction;
    };

    SwordSlashes() {
        Framework::AddToolsTypes(types);
        Engine::WriteFile(folder / "Slashes/Look.json", R"({"name": "Look", "components": [
            {"type": "Rigidbody", "isKinematic": true},
            {"type": "BoxCollider", "isTrigger": true, "size": [0.1, 0.1, 0.1]},
            {"type": "TriggerSource"}]})");
        Engine::WriteFile(folder / "Slashes/Slash.json", R"({"name": "Slash", "components": [
            {"type": "SwordSlash", "slashFx": "Slashes/Look", "hitFx": "Fx/Puff", "movementDistance": 3,
             "movementSpeed": 1}]})");
    }

    /// Throws a slash from `from` along `direction` and waits for its end.
    std::vector<Hit> Throw(Engine::Vector3 from, Engine::Vector3 direction) {
        std::vector<Hit> hits;
        auto& slash = Make<SwordSlash>("Slashes/Slash", from);
        const Engine::Task<> flight = slash.MoveInDirection(
            direction, [&hits](Toolkit::AttackReceiver& receiver, Engine::Vector3 point, Engine::Vector3 along) {
                hits.push_back({&receiver, point, along});
            });
        for (int i = 0; i < 400 && !flight.IsCompleted(); ++i) {
            app.Frames();
        }
        EXPECT_TRUE(flight.IsCompleted());
        return hits;
    }
};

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
    const Engine::Vector3 along = Engine::Normalize(Engine::Vector3{1.0F, 0.0F, 1.0F});
    const std::vector<Hit> hits = Throw({0.0F, 0.0F, 0.0F}, along);
    ASSERT_EQ(hits.size(), 1U);
    const Engine::Vector3 point = hits[0].point;
    EXPECT_LT(glm::length(point - Engine::Vector3{0.0F, 0.0F, 0.2F}), 0.45F)
        << "the slash's own place, inside, and no point of the surface";
    EXPECT_NEAR(point.x, point.z, 0.02F) << "on the line of flight";
    ExpectNear(hits[0].direction, along, "the direction of flight");
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
