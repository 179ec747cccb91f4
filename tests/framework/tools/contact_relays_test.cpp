/*
 * Drives trigger and collision relays with simulated physics contacts and checks what their
 * listeners hear. Gate and Ball build the two sides of a trigger contact, Steps advances the
 * simulation, and Listen turns what a relay raises into strings in one shared list. A test moves a
 * ball, runs steps and then calls Heard, which hands over the list and empties it, so an
 * expectation covers just the events since the previous call. Contacts are found inside a step, so
 * a new position has no effect until Steps runs.
 */
#include "framework/tools/contact_relays.h"

#include <gtest/gtest.h>

#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/scene/layers.h"
#include "support/test_world.h"

namespace Kestrova::Vortane::Framework {
namespace {

using Strings = std::vector<std::string>;

/// What a trigger filter looks for above the colliders it hears of.
class Marker final : public Engine::Component {};

class MarkerFilter final : public TriggerFilter<Engine::Collider, Marker> {
public:
    static void Describe(Engine::TypeBuilder<MarkerFilter>& type) {
        type.Base<TriggerFilter<Engine::Collider, Marker>>();
    }
};

/// A world with physics, stepped by frames of one physics step each.
class ContactRelaysTest : public testing::Test {
protected:
    Engine::Object& Make(std::string name, Engine::Vector3 position, Engine::Object* parent = nullptr) {
        Engine::Object& object = Engine::CreateObject(std::move(name), parent);
        object.GetTransform().SetPosition(position);
        return object;
    }
    /// A body without gravity whose sphere of radius 0.5 sits on a child named `name`.
    Engine::Collider& Ball(std::string name, Engine::Vector3 position) {
        // The sphere's child is placed where the body is, so moving the parent carries it along.
        // The names differ on purpose for the checks: "Ball" in a heard string means the
        // collider's object, "Ball Body" something that sits on the body.
        Engine::Object& body = Make(name + " Body", position);
        body.AddComponent<Engine::Rigidbody>().SetUseGravity(false);
        return Make(std::move(name), position, &body).AddComponent<Engine::SphereCollider>();
    }
    /// A trigger box of 2 metres at the origin, with a relay.
    TriggerSource& Gate() {
        auto& box = Make("Gate", {}).AddComponent<Engine::BoxCollider>();
        box.SetSize(Engine::Vector3(2.0F));
        box.SetTrigger(true);
        auto& relay = box.GetObject().AddComponent<TriggerSource>();
        // Listeners get this collider as the first argument, which Listen prints before the slash.
        relay.attachedCollider = &box;
        return relay;
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            app.loop.RunFrame(Engine::Clock::physicsStep);
        }
    }
    template <class Source>
    void Listen(Source& source, const std::string& who) {
        const auto note = [this, who](const char* phase) {
            // The second parameter is generic because a plain relay passes a collider while the
            // filter passes the Marker it found. The phase can be kept as a pointer since the
            // callers give string literals.
            return [this, who, phase](Engine::Collider* own, auto* other) {
                heard.push_back(who + " " + phase + " " + (own != nullptr ? own->GetObject().GetName() : "none") + "/" +
                                (other != nullptr ? other->GetObject().GetName() : "none"));
            };
        };
        source.OnEnter().Add(static_cast<void*>(nullptr), note("enter"));
        source.OnStay().Add(static_cast<void*>(nullptr), note("stay"));
        source.OnExit().Add(static_cast<void*>(nullptr), note("exit"));
    }
    Strings Heard() { return std::exchange(heard, {}); }

    Engine::Layers layers{{"Default"}};
    Engine::Testing::TestWorld app;
    // Must stay below `app`, because it is built from that member's loop.
    Engine::Physics physics{app.loop};
    Strings heard;
};

TEST_F(ContactRelaysTest, ATriggerRelayPassesOnEveryEnterStayAndExitWithItsOwnCollider) {
    TriggerSource& gate = Gate();
    Listen(gate, "gate");
    Engine::Collider& ball = Ball("Ball", {0.0F, 5.0F, 0.0F});
    Steps(1);
    EXPECT_TRUE(Heard().empty());

    // At the origin the ball lies inside the box, which reaches 1 metre each way. The first step
    // raises the enter and the second the stay.
    ball.GetTransform().GetParent()->SetPosition({});
    Steps(2);
    EXPECT_EQ(Heard(), (Strings{"gate enter Gate/Ball", "gate stay Gate/Ball"}));
    ball.GetTransform().GetParent()->SetPosition({0.0F, 5.0F, 0.0F});
    Steps(2);
    EXPECT_EQ(Heard(), Strings{"gate exit Gate/Ball"});
}

TEST_F(ContactRelaysTest, AFilterPassesOnlyEntriesOfCollidersUnderItsComponentAndFollowsItsSource) {
    TriggerSource& gate = Gate();
    auto& filter = gate.GetObject().AddComponent<MarkerFilter>();
    EXPECT_EQ(filter.GetSource(), &gate) << "found on its own object";
    Listen(filter, "filter");
    Engine::Collider& marked = Ball("Marked", {0.0F, 5.0F, 0.0F});
    // The marker goes on the body, one level above the collider, so the filter has to search
    // upwards. It then reports the marker's object, hence "Marked Body" below.
    marked.GetTransform().GetParent()->GetObject().AddComponent<Marker>();
    Engine::Collider& plain = Ball("Plain", {3.0F, 5.0F, 0.0F});

    // Both balls overlap the gate, but their centres are 1.6 metres apart and their radii add up
    // to 1, so they do not touch each other.
    marked.GetTransform().GetParent()->SetPosition({-0.8F, 0.0F, 0.0F});
    plain.GetTransform().GetParent()->SetPosition({0.8F, 0.0F, 0.0F});
    Steps(3);
    EXPECT_EQ(Heard(), Strings{"filter enter Gate/Marked Body"}) << "stays and the unmarked are dropped";

    // Setting the same source again must not subscribe twice, or the next entry would be heard
    // double. The exit in between stays silent because ignoreOnExit still has its default.
    filter.SetSource(&gate);
    filter.SetSource(&gate);
    marked.GetTransform().GetParent()->SetPosition({0.0F, 5.0F, 0.0F});
    Steps(2);
    marked.GetTransform().GetParent()->SetPosition({-0.8F, 0.0F, 0.0F});
    Steps(1);
    EXPECT_EQ(Heard(), Strings{"filter enter Gate/Marked Body"}) << "attached once";

    // Exits would now pass, so the silence after the ball leaves shows that the null source
    // detached the filter.
    filter.ignoreOnExit = false;
    filter.SetSource(nullptr);
    marked.GetTransform().GetParent()->SetPosition({0.0F, 5.0F, 0.0F});
    Steps(2);
    EXPECT_TRUE(Heard().empty());
}

TEST_F(ContactRelaysTest, ANestedRelayRaisesEachOfItsRelaysEventsOncePerMention) {
    TriggerSource& gate = Gate();
    Engine::Object& holder = Make("Holder", {});
    // Kept inactive until nestedSources is filled, so the component becomes active with its list
    // in place.
    holder.SetActive(false);
    auto& nested = holder.AddComponent<NestedTriggersSource>();
    nested.nestedSources = {&gate, &gate};
    holder.SetActive(true);
    Listen(nested, "nested");
    Ball("Ball", {});
    Steps(1);
    EXPECT_EQ(Heard(), (Strings{"nested enter Gate/Ball", "nested enter Gate/Ball"}));
}

TEST_F(ContactRelaysTest, ACollisionRelayPassesOnTheContactsOfItsBodyWithTheBodyItWasGiven) {
    // The box is 1 metre high and centred at -0.5, so its top is at y = 0 and the crate falls onto
    // it from above.
    auto& floor = Make("Floor", {0.0F, -0.5F, 0.0F}).AddComponent<Engine::BoxCollider>();
    floor.SetSize({10.0F, 1.0F, 10.0F});
    Engine::Object& crate = Make("Crate", {0.0F, 1.0F, 0.0F});
    crate.AddComponent<Engine::Rigidbody>();
    crate.AddComponent<Engine::SphereCollider>();
    auto& relay = crate.AddComponent<CollisionSource>();
    std::vector<std::pair<Engine::Rigidbody*, Engine::Contact>> entered;
    relay.OnEnter().Add(
        static_cast<void*>(nullptr),
        [&entered](Engine::Rigidbody* body, const Engine::Contact& contact) { entered.emplace_back(body, contact); });
    Steps(40);
    // One enter in 40 steps means that the crate landed and the contact did not break and form
    // again.
    ASSERT_EQ(entered.size(), 1U);
    EXPECT_EQ(entered[0].first, nullptr) << "no body was given";
    EXPECT_EQ(entered[0].second.otherCollider.Get(), &floor);
    EXPECT_NEAR(entered[0].second.normal.y, 1.0F, 1e-3F);

    relay.attachedRigidbody = crate.GetComponent<Engine::Rigidbody>();
    int stays = 0;
    // Counts a stay just when the body passed is the one set above, so a relay still passing null
    // would leave the count at 0.
    relay.OnStay().Add(static_cast<void*>(nullptr), [&stays, &relay](Engine::Rigidbody* body, const Engine::Contact&) {
        stays += body == relay.attachedRigidbody.Get() ? 1 : 0;
    });
    Steps(2);
    EXPECT_EQ(stays, 2);
}

}  // namespace
}  // namespace Kestrova::Vortane::Framework
