/*
 * Tests projectiles that find their targets through physics contacts instead of searches, and the
 * collision sources that feed them. One test throws pellets at a target with two colliders and
 * compares contacts, blows and stops for several limits. Another shows that contacts before a
 * launch do not count. The last one leaves the weapons out and puts three kinds of source on the
 * same ball, to compare what each filter lets through. Contacts arise only as frames run, so each
 * check depends on how far things have moved by then.
 */
#include "armory_fixture.h"

namespace Kestrova::Vortane::Toolkit {
namespace {

using Engine::Vector3;

class CollisionProjectiles : public ArmoryTest {
protected:
    /// An imp of two spheres side by side 3 m ahead, which a pellet flying along +z touches in the same step.
    Struck& ImpOfTwoSpheres() {
        // The root's collider goes to the left and the "Head" child to the right by the same 0.45
        // m, so a pellet on the centre line reaches both at the same distance.
        Struck& imp = ImpAt(3.0F);
        imp.GetObject().GetComponent<Engine::SphereCollider>()->SetCentre({-0.45F, 0.0F, 0.0F});
        imp.GetObject().FindChild("Head")->GetTransform().SetLocalPosition({0.45F, 0.0F, 0.0F});
        return imp;
    }
    // Includes hidden pellets, which exist until the utilizer's delay is over.
    std::vector<HitsCountingCollisionProjectile*> Pellets() const {
        return app.world.FindComponents<HitsCountingCollisionProjectile>(true);
    }
};

TEST_F(CollisionProjectiles, AThrownPelletHitsBothCollidersOfATargetOnceAndCountsEveryContact) {
    // The first stop hides the pellet, so it hears no more contacts; the launch of a thrown pellet lasts the
    // launcher's delay, stopped or not.
    struct Case {
        int hitsToStop;
        int contacts;
        std::string stoppedBy;
    };
    // A limit of 0 is met by the first contact, which hides the pellet before it hears the second.
    // A limit of 2 is met by the second contact. A limit of 3 is out of reach with two colliders,
    // so the launch runs out without a stop.
    for (const Case& shot : {Case{0, 1, "Imp"}, Case{2, 2, "Imp"}, Case{3, 2, ""}}) {
        SCOPED_TRACE(shot.hitsToStop);
        Struck& imp = ImpOfTwoSpheres();
        ConstructedWeapon& weapon = MakeWeapon("Weapons/Thrower");
        int contacts = 0;
        Engine::Ref<HitsCountingCollisionProjectile> thrown;
        // The pellet is made inside the shot, so its limit and its counter are set here, at launch
        // and before any contact.
        weapon.projectileLauncher->OnLaunched().Add(&weapon, [&](Vector3, Vector3) {
            // The newest pellet; earlier rounds have checked that theirs is gone.
            HitsCountingCollisionProjectile& pellet = *Pellets().back();
            thrown = pellet;
            pellet.hitsToStop = shot.hitsToStop;
            pellet.targetCollisionSource->OnEnter.Add(
                &pellet, [&](Engine::Ref<Engine::Rigidbody>, const FilteredCollision<AttackReceiver>&) { ++contacts; });
        });
        const auto shooting = weapon.ShootInPointDirection({0.0F, 0.0F, 3.0F});
        // At 10 m/s, 25 frames cover about 4.2 m, enough to have met the imp at 3 m.
        app.Frames(25);
        EXPECT_EQ(contacts, shot.contacts);
        EXPECT_EQ(thrown->GetObject().IsActiveSelf(), shot.stoppedBy.empty()) << "A stop hides it at once.";
        // The launch lasts 60 frames and 25 have run. The number is the same for each case, so a
        // stop does not shorten the shot.
        EXPECT_NEAR(app.RunUntilDone(shooting), 35, 2);
        ASSERT_EQ(shooting.GetResult().size(), 1U);
        // Two contacts with the colliders of one receiver still make one blow.
        EXPECT_EQ(imp.blows.size(), 1U);
        EXPECT_EQ(weapon.projectileStopReactor.As<CountingStopReactor>()->stops,
                  std::vector<std::string>{shot.stoppedBy});
        // Longer than the utilizer's 0.5 s, after which the pellet must be destroyed and not just
        // hidden.
        app.RunFor(0.6);
        EXPECT_TRUE(Pellets().empty());
        // The next round builds its own imp and weapon in the same places, so these must go, and
        // the frame below lets the destruction take effect.
        Engine::Destroy(imp.GetObject());
        Engine::Destroy(weapon.GetObject());
        app.Frames();
    }
    EXPECT_TRUE(log.GetLines().empty());
}

TEST_F(CollisionProjectiles, APelletTouchingAReceiverBeforeItsLaunchRegistersNothing) {
    Struck& imp = ImpAt(3.0F);
    // Made straight from its template, with no weapon and hence no launch, 1 m short of the imp.
    HitsCountingCollisionProjectile& pellet = *Engine::Resources::LoadTemplate<NonTypedProjectile>("Projectiles/Pellet")
                                                   .Instantiate({.position = Vector3(0.0F, 0.0F, 2.0F)})
                                                   .GetObject()
                                                   .GetComponent<HitsCountingCollisionProjectile>();
    auto* body = pellet.GetComponent<Engine::Rigidbody>();
    // A kinematic body would ignore the contact, so the test makes it dynamic and pushes it: 5 m/s
    // for 30 frames is 2.5 m, well into the imp.
    body->SetKinematic(false);
    body->SetVelocity({0.0F, 0.0F, 5.0F});
    int hits = 0;
    pellet.OnHit().Add(&pellet, [&](Engine::Ref<NonTypedProjectile>, const LocatorResult<AttackReceiver>&) { ++hits; });
    app.Frames(30);
    EXPECT_EQ(hits, 0);
    EXPECT_TRUE(imp.blows.empty());
}

/// Hears what a source raises.
template <class T>
struct Heard {
    std::vector<std::string> events;
    std::vector<bool> withBody;

    // The callbacks hold a pointer to this object, so it must stay at its address for as long as
    // the source may raise events.
    void Listen(CollisionSource<T>& source) {
        const auto record = [this](std::string name) {
            return [this, name](Engine::Ref<Engine::Rigidbody> body, const T&) {
                events.push_back(name);
                // Kept beside each name, so both lists have the same length and the body can be
                // checked per event.
                withBody.push_back(static_cast<bool>(body));
            };
        };
        source.OnEnter.Add(&source, record("enter"));
        source.OnStay.Add(&source, record("stay"));
        source.OnExit.Add(&source, record("exit"));
    }
};

TEST_F(CollisionProjectiles, SourcesRelayContactsThatTheirFiltersKeepAndNameTheirBodyIfAny) {
    // A row of balls, each on a block, with three sources each; a source on a ball hears that ball's contacts.
    struct Block {
        std::string name;
        int layer;
        bool receiver;
        bool body;
        std::vector<std::string> expected;
    };
    // Each row changes one condition: the receiver, the layer, or which side carries the body.
    // `expected` is for the source that wants a receiver on the enemy layer; the other two sources
    // are judged by rules further down.
    const std::vector<Block> blocks{
        {"Receiver", enemyLayer, true, true, {"enter", "stay", "exit"}},
        {"Bodiless receiver", enemyLayer, true, false, {"enter", "stay", "exit"}},
        {"Outside the mask", wallLayer, true, true, {}},
        {"No receiver", enemyLayer, false, true, {}},
    };
    // Sized in full up front: growth would move the elements and leave the callbacks pointing at
    // the old ones.
    std::vector<Heard<FilteredCollision<AttackReceiver>>> typed(blocks.size());
    std::vector<Heard<Engine::Contact>> plain(blocks.size());
    std::vector<Heard<FilteredCollision<Engine::Contact>>> layered(blocks.size());
    std::vector<Engine::Object*> targets;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const Block& block = blocks[i];
        // The rows stand 3 m apart, so a ball meets its own block and no other.
        const float x = 3.0F * static_cast<float>(i);
        Engine::Object& target = Engine::CreateObject(block.name);
        target.SetLayer(block.layer);
        target.GetTransform().SetPosition({x, 0.0F, 0.0F});
        target.AddComponent<Engine::BoxCollider>();
        if (block.receiver) {
            target.AddComponent<Struck>();
            target.AddComponent<AttackReceiver>();
        }
        Engine::Object& ball = Engine::CreateObject("Ball");
        ball.AddComponent<Engine::SphereCollider>().SetRadius(0.25F);
        if (block.body) {
            // Here the ball falls from 1 m above onto a block that stays put. A contact needs a
            // moving body on one side, so each row gives one to exactly one of the two.
            ball.GetTransform().SetPosition({x, 1.0F, 0.0F});
            ball.AddComponent<Engine::Rigidbody>();
        } else {
            // The block falls onto the ball, whose object has no body.
            ball.GetTransform().SetPosition({x, -1.0F, 0.0F});
            target.AddComponent<Engine::Rigidbody>();
        }
        auto& typedSource = ball.AddComponent<AttackReceiverCollisionSource>();
        typedSource.filterMask = Engine::LayerMask::Of(enemyLayer);
        typed[i].Listen(typedSource);
        plain[i].Listen(ball.AddComponent<BaseCollisionSource>());
        auto& layerSource = ball.AddComponent<LayerFilterCollisionSource>();
        layerSource.filterMask = Engine::LayerMask::Of(enemyLayer);
        layered[i].Listen(layerSource);
        targets.push_back(&target);
    }
    // Two thirds of a second: time to fall, touch and rest, so that "stay" is raised as well as
    // "enter".
    app.Frames(40);
    for (Engine::Object* target : targets) {
        // Takes the blocks 10 m away, which ends the contacts and brings the "exit" events in the
        // next frames.
        target->GetTransform().Translate({0.0F, 0.0F, 10.0F}, Engine::Space::World);
    }
    app.Frames(2);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        SCOPED_TRACE(blocks[i].name);
        const auto distinct = [](std::vector<std::string> events) {
            // Merges equal neighbours, as "stay" repeats while the contact lasts: enter, stay,
            // stay, exit becomes enter, stay, exit. A contact broken and made anew would still
            // show as a longer list.
            events.erase(std::unique(events.begin(), events.end()), events.end());
            return events;
        };
        const std::vector<std::string> all{"enter", "stay", "exit"};
        EXPECT_EQ(distinct(typed[i].events), blocks[i].expected);
        EXPECT_EQ(distinct(plain[i].events), all);
        // The layer filter asks for no receiver, so the row "No receiver" passes here although the
        // typed source stays silent on it.
        EXPECT_EQ(distinct(layered[i].events), blocks[i].layer == enemyLayer ? all : std::vector<std::string>{});
        for (const bool body : plain[i].withBody) {
            // The body reported is the ball's own: in the bodiless row the block has one and the
            // event still carries none.
            EXPECT_EQ(body, blocks[i].body);
        }
    }
}

}  // namespace
}  // namespace Kestrova::Vortane::Toolkit
