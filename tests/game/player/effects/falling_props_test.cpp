/*
 * Tests two effects on a simulated range: a safe thrown down that lands on the first attack
 * receiver it touches, and pieces of a broken object that fly apart, shrink and vanish. The safe's
 * contacts are raised by hand through its relay in one test and come from the physics step in the
 * other. Likewise the pushing component is first called directly and then reached by breaking a
 * real part. Timings are checked by counting frames at 60 a second.
 */
#include "game/player/effects/falling_props.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_graph.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/fracturable.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/object.h"
#include "framework/tools/contact_relays.h"
#include "game/player/missiles/range_fixture.h"

namespace Kestrova::Vortane::Game {
namespace {

using Engine::Vector3;

/// The range with a safe: a box body whose rotation is held, with the contact relay of its collider, an animator
/// whose open clip lasts half a second, and a money puff that waits switched off.
class FallingProps : public RangeTest {
protected:
    FallingProps() {
        // Without this the animators would not advance with the frames, and the opening clip would
        // never end.
        Engine::Animator::Attach(app.loop, app.GetClock());
        auto clip = std::make_shared<Engine::AnimationClip>();
        clip->name = "Open";
        clip->length = 0.5F;
        graph->AddClip(clip);
        // The layer must exist before the states are put into its front. The graph is shared by
        // the safes of a test.
        graph->layers.emplace_back();
        Engine::AnimatorState idle;
        idle.name = "Closed";
        Engine::AnimatorState open;
        open.name = "GetToFace_short";
        open.clip = "Open";
        graph->layers.front().states = {idle, open};
    }

    SafeFallObject& MakeSafe(Vector3 at) {
        Engine::Object& object = Engine::CreateObject("Safe");
        object.GetTransform().SetPosition(at);
        auto& body = object.AddComponent<Engine::Rigidbody>();
        // All axes held at first, so that the release on landing can be seen as a change.
        body.SetFreezeRotation({.x = true, .y = true, .z = true});
        object.AddComponent<Engine::BoxCollider>().SetSize(Vector3(0.4F));
        auto& relay = object.AddComponent<Framework::CollisionSource>();
        relay.attachedRigidbody = body;
        auto& animator = object.AddComponent<Engine::Animator>();
        animator.graph = graph;
        Engine::Object& poof = Engine::CreateObject("MoneyPoof", &object);
        poof.AddComponent<Engine::ParticleSystem>();
        auto& puff = poof.AddComponent<DespawnParticles>();
        // Switched off after its components are in place. Whether this object is active is how the
        // tests tell that the puff has gone off.
        poof.SetActive(false);
        auto& safe = object.AddComponent<SafeFallObject>();
        safe.rigidbody = body;
        safe.collisionSource = relay;
        safe.animator = animator;
        safe.moneyPoof = puff;
        return safe;
    }
    /// A contact of the safe with `other`, as its relay tells it.
    static void Touch(SafeFallObject& safe, Engine::Collider& other, Vector3 point) {
        // Only the other collider and the point are filled in, and the event is raised on the
        // relay itself, so no physics is involved and the result does not depend on a simulated
        // hit.
        Engine::Contact contact;
        contact.otherCollider = other;
        contact.point = point;
        safe.collisionSource->OnEnter().Raise(safe.rigidbody.Get(), contact);
    }
    void Seconds(double seconds) {
        // The product is cut to a whole number of frames: 0.4 s gives 24 and 0.2 s gives 12.
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            app.Frames();
        }
    }

    std::shared_ptr<Engine::AnimatorGraph> graph = std::make_shared<Engine::AnimatorGraph>();
};

TEST_F(FallingProps, ASafeLandsOnTheFirstReceiverItTouchesOnlyAndOpensWithItsPuffWhenTheClipHasPlayed) {
    SafeFallObject& safe = MakeSafe({0.0F, 5.0F, 0.0F});
    // Keeps the safe at rest during the frame below, so its speed afterwards is exactly what the
    // throw gave it.
    safe.rigidbody->SetUseGravity(false);
    app.Frames();
    const Engine::Task<Vector3> landing = safe.Fall(-8.0F);
    EXPECT_EQ(safe.rigidbody->GetVelocity(), Vector3(0.0F, -8.0F, 0.0F)) << "thrown straight down";
    // The safe has not landed, so the second call has to give a task that is still waiting, not
    // one that is done at once.
    EXPECT_FALSE(safe.Fall(-8.0F).IsCompleted()) << "a second throw waits for the same landing";

    Engine::Object& floor = WallAt(10.0F);
    // A touch with something that cannot receive attacks must leave the landing open, however
    // early it comes.
    Touch(safe, *floor.GetComponent<Engine::Collider>(), {0.0F, 1.0F, 0.0F});
    EXPECT_FALSE(landing.IsCompleted()) << "the floor is no receiver";
    EXPECT_FALSE(safe.IsEnemyHitted());

    Struck& first = ImpAt(3.0F);
    Struck& second = ImpAt(3.0F, 2.0F, "Other");
    // The collider touched is on the head, while the receiver sits on the object above it, so the
    // search has to go up through the parents.
    Touch(safe, *first.GetObject().FindChild("Head")->GetComponent<Engine::Collider>(), {0.0F, 2.0F, 3.0F});
    // Arrives before any frame has run, so only the safe's memory of its first landing keeps this
    // point out of the result.
    Touch(safe, *second.GetObject().GetComponent<Engine::Collider>(), {2.0F, 2.0F, 3.0F});
    ASSERT_TRUE(landing.IsCompleted()) << "the head's receiver is on its parent";
    EXPECT_EQ(landing.GetResult(), Vector3(0.0F, 2.0F, 3.0F)) << "the first receiver counts, the second does not";
    EXPECT_TRUE(safe.IsEnemyHitted());
    // Empty flags mean that no axis is held any more.
    EXPECT_EQ(safe.rigidbody->GetFreezeRotation(), Engine::AxisFlags{}) << "free to tumble once landed";

    const DespawnParticles& puff = *safe.moneyPoof;
    // The clip lasts 0.5 s. At 0.4 s the puff must still wait, and at 0.6 s it must have been
    // switched on and be playing.
    Seconds(0.4);
    EXPECT_FALSE(puff.GetObject().IsActiveSelf()) << "the safe is still opening";
    Seconds(0.2);
    EXPECT_TRUE(puff.GetObject().IsActiveSelf());
    EXPECT_TRUE(puff.GetParticles()->IsPlaying());
    EXPECT_TRUE(log.GetTexts(Engine::Log::Level::Error).empty());
}

TEST_F(FallingProps, AFallingSafeFindsItsReceiverInThePhysicsStep) {
    ImpAt(-0.5F);  // a body round the origin, and a head whose top is 1.1 m up
    SafeFallObject& safe = MakeSafe({0.0F, 2.5F, 0.0F});
    app.Frames();
    const Engine::Task<Vector3> landing = safe.Fall(-8.0F);
    // The safe's underside starts about 1.2 m above the head and falls at 8 m/s or more, so a
    // second of frames is ample. The limit only stops a missed contact from looping for ever.
    for (int i = 0; i < 60 && !landing.IsCompleted(); ++i) {
        app.Frames();
    }
    ASSERT_TRUE(landing.IsCompleted());
    EXPECT_NEAR(landing.GetResult().y, 1.1F, 0.25F) << "on top of the head";
}

/// Pieces of a broken box under one root, without gravity, at places around the break's centre.
class FracturePushes : public RangeTest {
protected:
    Engine::Object& MakePieces(Engine::Object& parent, const std::vector<Vector3>& places) {
        Engine::Object& root = Engine::CreateObject("Pieces", &parent);
        for (const Vector3& place : places) {
            // Children are added in the order of the places, so the index used to fetch a body
            // matches the index in the list.
            Engine::Object& piece = Engine::CreateObject("Piece", &root);
            // Set in world space after parenting, so the places are not relative to the box.
            piece.GetTransform().SetPosition(place);
            piece.AddComponent<Engine::BoxCollider>().SetSize(Vector3(0.2F));
            auto& body = piece.AddComponent<Engine::Rigidbody>();
            body.SetUseGravity(false);
            // Mass matters to the expected speeds: the push is an impulse, and the same push on 2
            // kg gives half the speed it would give on 1 kg.
            body.SetMass(2.0F);
        }
        return root;
    }
    static Engine::Rigidbody& Body(Engine::Object& root, std::size_t index) {
        return *root.GetChild(index).GetComponent<Engine::Rigidbody>();
    }
};

TEST_F(FracturePushes, PiecesFlyFromTheCentreThenShrinkAwayOnTimeAndOneAtTheCentreOnlyShrinks) {
    Engine::Object& box = Engine::CreateObject("Box");
    box.GetTransform().SetPosition({0.0F, 1.0F, 0.0F});
    auto& push = box.AddComponent<FracturePushable>();
    // The centre of the break is the box's position plus this offset: (0, 1, 0) + (0, 0.5, 0) =
    // (0, 1.5, 0), which is exactly where the second piece is.
    push.offset = {0.0F, 0.5F, 0.0F};
    push.pushStrength = 4.0F;
    push.delayBeforeDisappear = 0.5F;
    push.disappearTime = 0.5F;
    // One piece is 1 unit to the right, one at the centre and one 3 units behind. The outer two
    // must reach the same speed of 2, so distance does not weaken the push.
    Engine::Object& root = MakePieces(box, {{1.0F, 1.5F, 0.0F}, {0.0F, 1.5F, 0.0F}, {0.0F, 1.5F, -3.0F}});
    app.Frames();

    push.OnFracture(box, root);
    app.Frames(2);
    const Vector3 right = Body(root, 0).GetVelocity();
    EXPECT_NEAR(right.x, 2.0F, 0.05F) << "4 newton seconds on 2 kg, away from the centre";
    EXPECT_NEAR(right.y, 0.0F, 0.05F);
    // This piece has no direction away from the centre, the case where normalising a zero vector
    // would spoil its velocity. It has to stay at rest and still shrink like the others.
    EXPECT_EQ(Body(root, 1).GetVelocity(), Vector3(0.0F)) << "the piece at the centre is not pushed";
    EXPECT_NEAR(Body(root, 2).GetVelocity().z, -2.0F, 0.05F);

    app.Frames(24);  // 0.43 s in
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(Body(root, i).IsKinematic());
        EXPECT_EQ(root.GetChild(i).GetTransform().GetLocalScale(), Vector3(1.0F));
    }
    app.Frames(8);  // 0.57 s
    // Stops the test if a piece is already gone, since the loop below fetches each one by index.
    ASSERT_EQ(root.GetChildCount(), 3U);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(Body(root, i).IsKinematic()) << "held still while it shrinks";
        EXPECT_LT(root.GetChild(i).GetTransform().GetLocalScale().x, 1.0F);
    }
    app.Frames(24);  // 0.97 s
    EXPECT_EQ(root.GetChildCount(), 3U) << "still shrinking";
    // 68 frames in all, or 1.13 s, which is past the 0.5 s wait and the 0.5 s of shrinking
    // together.
    app.Frames(10);
    EXPECT_EQ(root.GetChildCount(), 0U) << "each gone once its shrinking ended";
    EXPECT_TRUE(log.GetTexts(Engine::Log::Level::Error).empty());
}

TEST_F(FracturePushes, ABreakingPartPushesAndExpiresThePiecesOfItsObject) {
    Engine::Object& box = Engine::CreateObject("Box");
    box.AddComponent<Engine::BoxCollider>();
    Engine::Object& root = MakePieces(box, {{0.3F, 0.0F, 0.0F}, {-0.3F, 0.0F, 0.0F}});
    // The ready-made pieces stay hidden under the box until the part breaks.
    root.SetActive(false);
    auto& part = box.AddComponent<Engine::Fracturable>();
    part.SetPiecesRoot(root);
    auto& push = box.AddComponent<FracturePushable>();
    push.delayBeforeDisappear = 0.2F;
    push.disappearTime = 0.2F;
    push.randomness = 0.5F;
    app.Frames();

    // The test does not call the pushing component itself this time. Breaking the part has to
    // reach it on the same object and hand it the pieces.
    static_cast<void>(part.Fracture(Vector3(0.0F)));
    app.Frames();
    // One frame after the break both pieces still exist, so their absence later is due to the
    // waits and not to the break.
    EXPECT_EQ(root.GetChildCount(), 2U);
    // At most 0.25 s of waiting and 0.25 s of shrinking make half a second, and 60 frames are a
    // whole one.
    app.Frames(60);
    EXPECT_EQ(root.GetChildCount(), 0U) << "a quarter of a second at most for each wait, with a spread of half";
}

}  // namespace
}  // namespace Kestrova::Vortane::Game
