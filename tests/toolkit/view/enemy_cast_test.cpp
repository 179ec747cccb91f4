/*
 * Loads the baked model, template and animator graph of the enemies and holds them to the imp's,
 * which serves as the reference. One table of enemies drives the checks of rig, clips and falling;
 * the attack types have a table of their own. Checks of shape read templates at rest, before a
 * frame is run, while those of animation and ragdoll step the world and look at where it has come
 * to.
 */
#include <limits>

#include <gtest/gtest.h>

#include "baked_floor.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_graph.h"
#include "engine/assets/content.h"
#include "engine/assets/resources.h"
#include "engine/physics/colliders.h"
#include "engine/physics/joints.h"
#include "engine/physics/physics.h"
#include "engine/platform/application.h"
#include "engine/render/render_assets.h"
#include "engine/scene/layers.h"
#include "engine/scene/type_registry.h"
#include "toolkit/view/ragdoll.h"
#include "toolkit/view/view_types.h"

namespace Kestrova::Vortane::Toolkit {
namespace {

using Engine::Vector3;

/// Each enemy of the game, with the clips of its own beyond the imp's and how many of the imp's triangles it may
/// take.
struct Enemy {
    std::string name;
    // Names both a state and a clip, expected in the graph besides the five that the enemies
    // share.
    std::vector<std::string> ownClips;
    // Multiplies the imp's counts, for the whole body as well as for the largest piece.
    float triangleShare = 1.0F;
};

// The order counts: the tests take index 0 as the reference imp, 1 as the shooter and 2 as the
// flyer, and the falling test starts from 1. A new enemy belongs at the end.
const std::vector<Enemy> enemies = {{"Imp", {}}, {"Shooter", {"Shoot"}}, {"Flyer", {"Rise"}}, {"Boss", {"Slam"}, 1.5F}};

/// The baked enemies on a floor.
class EnemyCast : public Testing::BakedFloor {
protected:
    // Reaches 20 m to each side of the origin, which leaves room for the enemies that fall side by
    // side at x = -4, 2 and 8.
    EnemyCast() : BakedFloor(40.0F) {}

    // The folder and the template share the enemy's name: the boss is at "Characters/Boss/Boss".
    static std::string Template(const Enemy& enemy) { return "Characters/" + enemy.name + "/" + enemy.name; }
    // The body is the mesh that bears the enemy's name within its model, apart from the pieces
    // stored beside it.
    const Engine::Mesh& Body(const Enemy& enemy) { return *meshes.LoadModel("Models/" + enemy.name)->Find(enemy.name); }
    // A piece refers to its mesh by index, and at() throws on an index out of range, a negative
    // one included. A model without pieces gives 0, which would fit within any budget, so the test
    // checks the number of pieces as well.
    static std::size_t LargestPiece(const Engine::ImportedModel& model) {
        std::size_t largest = 0;
        for (const Engine::ModelNode* piece : model.GetPieces()) {
            largest = std::max(largest, model.meshes.at(static_cast<std::size_t>(piece->mesh))->GetTriangleCount());
        }
        return largest;
    }
};

TEST_F(EnemyCast, EveryEnemyIsBuiltOnTheImpsRigWithAFaceAndPiecesWithinTheImpsBudget) {
    const Engine::Mesh& imp = Body(enemies[0]);
    const Engine::ImportedModel& impModel = *meshes.LoadModel("Models/Imp");
    for (const Enemy& enemy : enemies) {
        SCOPED_TRACE(enemy.name);
        const Engine::Mesh& body = Body(enemy);
        // The same bones at the same places, so that the ragdoll and the clips of one fit all.
        ASSERT_EQ(body.GetBones().size(), imp.GetBones().size());
        // Bones are compared index by index, as a parent is itself an index into the same list:
        // the same bones in another order would fail. The assertion on the sizes keeps the loop
        // within both lists.
        for (std::size_t b = 0; b < imp.GetBones().size(); ++b) {
            EXPECT_EQ(body.GetBones()[b].name, imp.GetBones()[b].name);
            EXPECT_EQ(body.GetBones()[b].parent, imp.GetBones()[b].parent);
            EXPECT_LT(glm::distance(body.GetBones()[b].position, imp.GetBones()[b].position), 1e-4F);
        }
        // Body, gear and the face on slot 2, which the face materials replace; the face blinks.
        EXPECT_GE(body.GetSubMeshCount(), 3);
        EXPECT_GE(body.FindBlendShape("Blink"), 0);
        // Compared as floats because the share may be a fraction: if the imp had 1000 triangles,
        // the boss could have up to 1500. The imp meets its own count exactly.
        EXPECT_LE(static_cast<float>(body.GetTriangleCount()),
                  static_cast<float>(imp.GetTriangleCount()) * enemy.triangleShare);

        const Engine::ImportedModel& model = *meshes.LoadModel("Models/" + enemy.name);
        EXPECT_GE(model.GetPieces().size(), 6U);
        EXPECT_LE(model.GetPieces().size(), impModel.GetPieces().size());
        EXPECT_LE(static_cast<float>(LargestPiece(model)),
                  static_cast<float>(LargestPiece(impModel)) * enemy.triangleShare);

        // The template holds the skin's bones where the model rests them, unturned, whatever its own scale.
        Ragdoll& ragdoll = Engine::Resources::LoadTemplate<Ragdoll>(Template(enemy)).Instantiate({});
        // One axis stands for the scale, so the template has to be scaled evenly.
        const float scale = ragdoll.GetTransform().GetLocalScale().x;
        // Adds up the local positions from the named bone to its root, whose parent is negative.
        // Rotations are left out of the sum, so it matches the template just when the bones rest
        // unturned. The loop has no condition of its own and ends by the return at the root.
        const auto head = [&body](std::string_view name) {
            Vector3 sum(0.0F);
            for (auto bone = std::ranges::find(body.GetBones(), name, &Engine::MeshBone::name);;) {
                sum += bone->position;
                if (bone->parent < 0) {
                    return sum;
                }
                bone = body.GetBones().begin() + bone->parent;
            }
        };
        // Both sides are measured from the pelvis, so an offset of the whole skeleton does not
        // count as an error.
        const Vector3 pelvis = ragdoll.ragdollBones.pelvis->GetPosition();
        for (int key = 0; key < RagdollBones::BonesAmount; ++key) {
            const Engine::Transform& bone = *ragdoll.ragdollBones[key].Get();
            // The object's name is the key into the mesh's bones, so the template has to keep the
            // bones' names.
            const std::string& name = bone.GetObject().GetName();
            // Brings world distances back to the model's size: at a scale of 2, a bone 1 m above
            // the pelvis is compared as 0.5.
            const Vector3 placed = (bone.GetPosition() - pelvis) / scale;
            EXPECT_LT(glm::distance(placed, head(name) - head("Pelvis")), 0.005F) << name;
        }
    }
}

TEST_F(EnemyCast, EachGraphPlaysTheImpsClipsAndItsOwnAndEveryAttackRaisesItsPointAndItsEndOnce) {
    for (const Enemy& enemy : enemies) {
        SCOPED_TRACE(enemy.name);
        const auto graph =
            Engine::Resources::Load<Engine::AnimatorGraph>("Characters/" + enemy.name + "/" + enemy.name + "Animator");
        ASSERT_NE(graph, nullptr);
        // The clips the enemies have in common; their own are added behind them.
        std::vector<std::string> clips = {"Idle", "Run", "Attack", "Hit", "Death"};
        clips.insert(clips.end(), enemy.ownClips.begin(), enemy.ownClips.end());
        for (const std::string& name : clips) {
            SCOPED_TRACE(name);
            EXPECT_GE(graph->layers.at(0).FindState(name), 0);
            const auto clip = graph->FindClip(name);
            ASSERT_NE(clip, nullptr);
            const auto count = [&clip](std::string_view method) {
                return std::ranges::count(clip->events, method, &Engine::AnimationEvent::method);
            };
            // Events belong to the three attacks alone. Another clip has to be free of them, and
            // the checks below do not apply to it.
            if (name != "Attack" && name != "Slam" && name != "Shoot") {
                EXPECT_TRUE(clip->events.empty());
                continue;
            }
            // The behaviour waits for the end, so it comes once, after the point and before the clip is over.
            ASSERT_EQ(count("OnAttackStarted"), 1);
            ASSERT_EQ(count("OnAttackEnded"), 1);
            // Dereferences what it finds without a check, so it may be called just for the two
            // events whose count was asserted above.
            const auto at = [&clip](std::string_view method) {
                return std::ranges::find(clip->events, method, &Engine::AnimationEvent::method)->time;
            };
            EXPECT_GT(at("OnAttackStarted"), 0.25F) << "an attack winds up first";
            EXPECT_GT(at("OnAttackEnded"), at("OnAttackStarted"));
            EXPECT_LT(at("OnAttackEnded"), clip->length);
            // A shot leaves from the first shooting anchor, as the point is reached.
            EXPECT_EQ(count("OnAttackPerformed"), name == "Shoot" ? 1 : 0);
            if (name == "Shoot") {
                const auto shot = std::ranges::find(clip->events, "OnAttackPerformed", &Engine::AnimationEvent::method);
                // The argument is a variant: std::get throws if the event was baked with another
                // type than an int, which fails the test too.
                EXPECT_EQ(std::get<int>(shot->argument), 0);
                EXPECT_FLOAT_EQ(shot->time, at("OnAttackStarted"));
            }
        }
    }
}

TEST_F(EnemyCast, TheAttackTypePicksTheShotOrTheStaffAndTheBlowOrTheSlam) {
    // One attack: the template's name, the value given to the animator's AttackType and the state
    // it should lead to.
    struct Case {
        std::string name;
        float attackType;
        std::string state;
    };
    // The same number means different things: 0 is the ranged shot for the shooter and 1 its
    // staff, while for the boss 0 is the plain blow and 1 the slam.
    const Case cases[] = {{"Imp", 0.0F, "Attack"},   {"Shooter", 0.0F, "Shoot"}, {"Shooter", 1.0F, "Attack"},
                          {"Flyer", 0.0F, "Attack"}, {"Boss", 0.0F, "Attack"},   {"Boss", 1.0F, "Slam"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " " + c.state);
        auto& animator = Engine::Resources::LoadTemplate<Engine::Animator>("Characters/" + c.name + "/" + c.name)
                             .Instantiate({.position = Vector3(0.0F, 0.0F, 10.0F)});
        // 80 steps are 1.6 s, enough for the flyer to finish its opening Rise; the others simply
        // stay idle.
        Steps(80);
        EXPECT_EQ(animator.GetCurrentStateName(), "Idle") << "the flyer has risen by now";
        // The type is set before the trigger, so that both are in place when the next frame picks
        // the transition.
        animator.SetFloat("AttackType", c.attackType);
        animator.SetTrigger("AttackTrigger");
        // Two steps, 0.04 s, are enough to enter the state and too few to have played it through.
        Steps(2);
        EXPECT_EQ(animator.GetCurrentStateName(), c.state);
        // After 2.4 s more the attack has to be over and the animator back in Idle by itself.
        Steps(120);
        EXPECT_EQ(animator.GetCurrentStateName(), "Idle");
        // The next case puts its character at the same place.
        Engine::Destroy(animator.GetObject());
    }
}

TEST_F(EnemyCast, ShotsLeaveFromTheStaffsCrystalAndFlamesFromTheMouthsOfTheJetpacksNozzles) {
    // Collects the corners of one slot's triangles. A vertex used by several triangles comes once
    // for each use, so a mean over the result leans toward such vertices.
    const auto slotVertices = [](const Engine::Mesh& mesh, int slot) {
        std::vector<Vector3> vertices;
        for (const std::uint32_t i : mesh.GetIndices(slot)) {
            vertices.push_back(mesh.GetPositions()[i]);
        }
        return vertices;
    };
    // At rest, the root at the origin: the anchors' places are in the model's space.
    auto& shooter = Engine::Resources::LoadTemplate<Engine::Transform>("Characters/Shooter/Shooter").Instantiate({});
    // The muzzle hangs below the right elbow, so it follows the arm that holds the staff.
    const Engine::Object* muzzle = shooter.GetObject().FindByPath("Pelvis/MiddleSpine/RightArm/RightElbow/Muzzle");
    ASSERT_NE(muzzle, nullptr);
    Vector3 crystal(0.0F);
    const std::vector<Vector3> glass = slotVertices(Body(enemies[1]), 3);
    ASSERT_FALSE(glass.empty());
    // The mean of the crystal's corners, taken as a sum of shares: with 8 corners each adds an
    // eighth of its position. An empty slot would leave the centre at the origin, hence the
    // assertion before.
    for (const Vector3& p : glass) {
        crystal += p / static_cast<float>(glass.size());
    }
    // The anchor's world position is set against mesh coordinates without dividing by a scale, so
    // this holds for a template of scale 1.
    EXPECT_LT(glm::distance(muzzle->GetTransform().GetPosition(), crystal), 0.03F);

    auto& flyer = Engine::Resources::LoadTemplate<Engine::Transform>("Characters/Flyer/Flyer").Instantiate({});
    const auto flyerBody = Body(enemies[2]).GetPositions();
    for (const char* name : {"LeftNozzle", "RightNozzle"}) {
        SCOPED_TRACE(name);
        const Engine::Object* nozzle = flyer.GetObject().FindByPath(std::string("Pelvis/MiddleSpine/") + name);
        ASSERT_NE(nozzle, nullptr);
        const Vector3 mouth = nozzle->GetTransform().GetPosition();
        // A dot product above 0.99 allows about 8 degrees off straight down.
        EXPECT_GT(glm::dot(nozzle->GetTransform().GetForward(), Vector3(0.0F, -1.0F, 0.0F)), 0.99F) << "it fires down";
        // The nozzle's open end is at the anchor: the lowest of the body right around it.
        float lowest = std::numeric_limits<float>::max();
        for (const Vector3& p : flyerBody) {
            // Height is left out, so this is an upright column of 13 cm radius through the anchor,
            // and a part of the body hanging lower within it would count too.
            if (glm::length(Vector3(p.x - mouth.x, 0.0F, p.z - mouth.z)) < 0.13F) {
                lowest = std::min(lowest, p.y);
            }
        }
        // The open end may lie from 1 cm below the anchor to 3 cm above: for an anchor at 1.20,
        // between 1.19 and 1.23.
        EXPECT_GT(lowest, mouth.y - 0.01F);
        EXPECT_LT(lowest, mouth.y + 0.03F);
    }
}

TEST_F(EnemyCast, EachNewEnemyFallsInOnePieceAndLiesStillAtItsOwnSize) {
    // Index 0, the imp, is left out.
    for (std::size_t i = 1; i < enemies.size(); ++i) {
        SCOPED_TRACE(enemies[i].name);
        Ragdoll& enemy = Engine::Resources::LoadTemplate<Ragdoll>(Template(enemies[i]))
                             .Instantiate({.position = Vector3(static_cast<float>(i) * 6.0F - 10.0F, 0.0F, 0.0F)});
        const float scale = enemy.GetTransform().GetLocalScale().x;
        Steps(30);
        // The bones' local places after 0.6 s of standing, taken before ToggleOff and the push
        // because the checks after the fall compare with them.
        std::vector<Vector3> rest;
        for (int key = 0; key < RagdollBones::BonesAmount; ++key) {
            rest.push_back(enemy.ragdollBones[key]->GetLocalPosition());
        }
        const float standingHead = enemy.ragdollBones.head->GetPosition().y;
        enemy.ToggleOff();
        Engine::Rigidbody& spine = *enemy.GetBody(RagdollBones::MiddleSpine);
        // Pushed at the centre of mass, the spine gets no spin from the impulse itself. The
        // impulse grows with the scale, as the limits on speed and sinking below do.
        enemy.Push(spine.GetWorldCentreOfMass(), {0.0F, 0.3F, -1.0F}, 6.0F * scale, Engine::ForceMode::Impulse);
        // 6 s to fall and settle, then half a second in which the speeds are read step by step: a
        // single reading could miss a twitch between two still moments.
        Steps(300);
        float fastest = 0.0F;
        for (int step = 0; step < 25; ++step) {
            Steps(1);
            for (int key = 0; key < RagdollBones::BonesAmount; ++key) {
                fastest = std::max(fastest, glm::length(enemy.GetBody(key)->GetVelocity()));
            }
        }
        EXPECT_LT(fastest, 0.1F * scale);
        // Had the head stood at 1.6 m, it would have to end below 1.28 m.
        EXPECT_LT(enemy.ragdollBones.head->GetPosition().y, standingHead * 0.8F) << "it fell";
        // Key 0 is left out: its own place is free to change as the body falls, and no joint is
        // asked of it.
        for (int key = 1; key < RagdollBones::BonesAmount; ++key) {
            const Engine::Transform& bone = *enemy.ragdollBones[key].Get();
            SCOPED_TRACE(bone.GetObject().GetName());
            // Turning at a joint leaves a bone's local position as it was, so a change here means
            // that the joint was pulled apart.
            EXPECT_LT(glm::distance(bone.GetLocalPosition(), rest[static_cast<std::size_t>(key)]), 0.02F);
            EXPECT_FALSE(bone.GetObject().GetComponent<Engine::Joint>()->IsBroken());
            // The floor's top is at 0; a bone may sink into it by 2 cm times the scale.
            EXPECT_GT(bone.GetPosition().y, -0.02F * scale);
        }
    }
}

}  // namespace
}  // namespace Kestrova::Vortane::Toolkit
