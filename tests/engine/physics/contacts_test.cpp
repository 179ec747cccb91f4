/*
 * Checks which contact and trigger callbacks are told, to whom and in what order. Listeners on
 * several objects write into one shared journal, so the order of its lines is the order of the
 * calls across objects. A test steps the physics and then takes the journal, which also empties
 * it, so each comparison covers just the steps since the last take. Names and order are read from
 * the journal, points, normals and speeds from the contacts each listener keeps.
 */
#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace Engine::Testing {
namespace {

/// Writes down what it hears as "Enter Floor" and the like, into a shared journal.
class Recorder final : public Component, public ContactListener {
public:
    void OnContactEnter(const Contact& contact) override { Note("Enter", contact); }
    void OnContactStay(const Contact& contact) override { Note("Stay", contact); }
    void OnContactExit(const Contact& contact) override { Note("Exit", contact); }
    void OnTriggerEnter(const Contact& contact) override { Note("TriggerEnter", contact); }
    void OnTriggerStay(const Contact& contact) override { Note("TriggerStay", contact); }
    void OnTriggerExit(const Contact& contact) override { Note("TriggerExit", contact); }

    // Not owned, and written to without a check, so it must be set before the first step that can
    // report a contact; Listen does this.
    std::vector<std::string>* journal = nullptr;
    std::vector<Contact> contacts;
    /// Run on an enter, after the note.
    std::function<void(const Contact&)> onEnter;

private:
    void Note(const char* what, const Contact& contact) {
        // Empty when the other collider was destroyed before the exit was told, which the journal
        // shows as "(gone)".
        const Collider* other = contact.otherCollider.Get();
        journal->push_back(Format("{0}: {1} {2}", GetObject().GetName(), what,
                                  other != nullptr ? other->GetObject().GetName() : "(gone)"));
        contacts.push_back(contact);
        // The ending matches both Enter and TriggerEnter. The handler runs last because it may
        // destroy objects, and by then the note and the contact are stored.
        if (onEnter && std::string_view(what).ends_with("Enter")) {
            onEnter(contact);
        }
    }
};

class Contacts : public PhysicsTest {
protected:
    Recorder& Listen(Object& object) {
        auto& recorder = object.AddComponent<Recorder>();
        recorder.journal = &journal;
        return recorder;
    }
    /// The journal since the last call.
    std::vector<std::string> Heard() { return std::exchange(journal, {}); }

    std::vector<std::string> journal;
};

TEST_F(Contacts, EnterStayAndExitReachTheCollidersAndTheBodysObjectAfterTheStep) {
    Recorder& floor = Listen(Floor().GetObject());
    Object& body = Make("Body", {0.0F, 1.0F, 0.0F});
    Rigidbody& rigidbody = body.AddComponent<Rigidbody>();
    // The body's object has no collider of its own and hears only through its child Foot.
    Recorder& atBody = Listen(body);
    Object& foot = Make("Foot", {0.0F, 0.9F, 0.0F}, &body);
    foot.AddComponent<SphereCollider>().SetRadius(0.5F);
    Recorder& atFoot = Listen(foot);

    // The foot's bottom starts at 0.9 - 0.5 = 0.4 m and reaches the floor after about 0.29 s, so
    // 25 steps of 0.02 s include the landing and some stays.
    Steps(25);
    const std::vector<std::string> first = Heard();
    ASSERT_GE(first.size(), 3U);
    EXPECT_EQ(std::vector<std::string>(first.begin(), first.begin() + 3),
              (std::vector<std::string>{"Floor: Enter Foot", "Foot: Enter Floor", "Body: Enter Floor"}));
    for (std::size_t i = 3; i < first.size(); ++i) {
        EXPECT_TRUE(first[i].find("Stay") != std::string::npos) << first[i];
    }
    const Contact& heard = atFoot.contacts.front();
    EXPECT_EQ(heard.collider->GetObject().GetName(), "Foot");
    // The floor has no rigidbody, so there is no other body to name.
    EXPECT_FALSE(heard.otherBody);
    EXPECT_NEAR(heard.normal.y, 1.0F, 1e-3F);
    EXPECT_NEAR(heard.point.y, 0.0F, 0.02F);
    // The floor rises toward the falling foot at the speed of the fall, about 2.8 m/s after 0.4 m.
    EXPECT_NEAR(heard.relativeVelocity.y, 2.8F, 0.2F);
    EXPECT_EQ(floor.contacts.front().otherBody.Get(), &rigidbody);
    // The normal points toward the listener's own collider: up for the foot, down for the floor.
    EXPECT_NEAR(floor.contacts.front().normal.y, -1.0F, 1e-3F);
    // What the body's object hears names the child that touched, not the body.
    EXPECT_EQ(atBody.contacts.front().collider->GetObject().GetName(), "Foot");

    body.GetTransform().SetPosition({0.0F, 5.0F, 0.0F});
    Steps(1);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Floor: Exit Foot", "Foot: Exit Floor", "Body: Exit Floor"}));
    Steps(3);
    EXPECT_TRUE(Heard().empty());
}

TEST_F(Contacts, TriggersMovedScaledOrEnabledWhileOverlappingAreHeard) {
    Object& sensor = Make("Sensor", {0.0F, 0.0F, 0.0F});
    // Overlapping the body's sphere, but with its middle outside it.
    auto& box = sensor.AddComponent<BoxCollider>();
    box.SetTrigger(true);
    Listen(sensor);
    Object& body = Make("Body", {5.0F, 0.0F, 0.0F});
    body.AddComponent<SphereCollider>();
    body.AddComponent<Rigidbody>().SetKinematic(true);
    Listen(body);
    // Two colliders without a body never meet.
    Make("Wall", {5.0F, 0.0F, 0.0F}).AddComponent<BoxCollider>();

    // The empty journal also shows that the kinematic body reports nothing for the wall it stands
    // in.
    Steps(2);
    EXPECT_TRUE(Heard().empty());
    // The sphere around x = 5 ends at 5.5, so the sensor's middle at 5.8 is outside and only its
    // side reaches in.
    sensor.GetTransform().SetPosition({5.8F, 0.0F, 0.0F});
    Steps(1);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Sensor: TriggerEnter Body", "Body: TriggerEnter Sensor"}));
    Steps(1);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Sensor: TriggerStay Body", "Body: TriggerStay Sensor"}));

    box.SetEnabled(false);
    Steps(1);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Sensor: TriggerExit Body", "Body: TriggerExit Sensor"}));
    // Joining again puts the sensor last in the order.
    box.SetEnabled(true);
    Steps(1);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Body: TriggerEnter Sensor", "Sensor: TriggerEnter Body"}));

    // Scaled to nothing, the sensor overlaps nothing and exits; scaled back, it enters again,
    // though the component stays enabled throughout.
    sensor.GetTransform().SetLocalScale(Vector3Zero());
    Steps(1);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Body: TriggerExit Sensor", "Sensor: TriggerExit Body"}));
    sensor.GetTransform().SetLocalScale(Vector3One());
    Steps(1);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Body: TriggerEnter Sensor", "Sensor: TriggerEnter Body"}));
    sensor.SetActive(false);

    // A trigger on a child of the body moves with it and is heard by the body's object too.
    Object& reach = Make("Reach", {5.0F, 0.0F, 3.0F}, &body);
    reach.AddComponent<SphereCollider>().SetTrigger(true);
    Listen(reach);
    Make("Target", {5.0F, 0.0F, 8.0F}).AddComponent<SphereCollider>();
    Steps(1);
    // Throws away what switching the sensor off caused, so the next take holds the move alone.
    Heard();
    // Reach sits 3 ahead of the body, so it lands on z = 8, right at the target. The target has no
    // listener and adds no line.
    body.GetTransform().SetPosition({5.0F, 0.0F, 5.0F});
    Steps(1);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Reach: TriggerEnter Target", "Body: TriggerEnter Target"}));
}

TEST_F(Contacts, DestroyedAndDeactivatedCollidersEndTheirContacts) {
    Listen(Floor().GetObject());
    std::vector<Object*> balls;
    for (int i = 0; i < 3; ++i) {
        // The balls stand at x = -2, 0 and 2, resting on the floor with their centres at 0.5.
        Object& ball = Make(Format("Ball{0}", i), {static_cast<float>(i) * 2.0F - 2.0F, 0.5F, 0.0F});
        ball.AddComponent<SphereCollider>();
        ball.AddComponent<Rigidbody>();
        balls.push_back(&ball);
    }
    Steps(2);
    Heard();
    // Three ways to go: switched off but still existing, destroyed by the next frame, and
    // destroyed at once. Only the first can still be named in its exit.
    balls[0]->SetActive(false);
    Destroy(*balls[1]);
    app.Frames(1);
    World::Current().DestroyImmediate(*balls[2]);
    Steps(1);
    const std::vector<std::string> heard = Heard();
    // The destroyed ones are gone by the time the exits are told.
    EXPECT_EQ(heard, (std::vector<std::string>{"Floor: Exit Ball0", "Floor: Exit (gone)", "Floor: Exit (gone)"}));
    Steps(1);
    EXPECT_TRUE(Heard().empty());
}

TEST_F(Contacts, ACallbackMayDestroyTheBodiesInvolved) {
    Listen(Floor().GetObject());
    Object& ball = Make("Ball", {0.0F, 0.6F, 0.0F});
    ball.AddComponent<SphereCollider>();
    ball.AddComponent<Rigidbody>();
    Recorder& ballHears = Listen(ball);
    Object& other = Make("Other", {3.0F, 0.6F, 0.0F});
    other.AddComponent<SphereCollider>();
    other.AddComponent<Rigidbody>();
    Listen(other);
    // Both balls start at the same height and land in the same step, so the other's touch is still
    // waiting to be told when this runs.
    ballHears.onEnter = [&](const Contact&) {
        World::Current().DestroyImmediate(other);
        Destroy(ballHears.GetObject());
    };
    // A fall of 0.1 m takes about 0.14 s, some seven steps, which leaves a few for the exit to be
    // told.
    Steps(10);
    // The other ball went before its touch was told, so nobody hears of it.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Floor: Enter Ball", "Ball: Enter Floor", "Floor: Exit (gone)"}));
    // The floor is a collider without a rigidbody and does not count as a body.
    EXPECT_EQ(physics.GetStatistics().bodies, 0);
    EXPECT_EQ(physics.GetStatistics().touchingPairs, 0);
}

}  // namespace
}  // namespace Engine::Testing
