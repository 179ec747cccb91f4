#include <gtest/gtest.h>

#include "engine/physics/fracturable.h"
#include "physics_fixture.h"

namespace Engine::Testing {
namespace {

/// Counts the touches of its piece with pieces, of its own part or another's, and with everything else.
class PieceWatch final : public Component, public ContactListener {
public:
    void OnContactEnter(const Contact& contact) override {
        const Collider* other = contact.otherCollider.Get();
        if (other != nullptr && other->GetObject().GetName() == "Piece") {
            ++touchesWithPieces;
        } else {
            ++touchesWithOthers;
        }
    }
    int touchesWithPieces = 0;
    int touchesWithOthers = 0;
};

class Fracture : public PhysicsTest {
protected:
    Fracture() { Floor(); }

    /// A crate of eight cube pieces, side 0.5, resting on the floor at `x`, under a switched-off root; the intact
    /// crate is a unit box collider on a child of its own.
    Fracturable& Crate(float x) {
        Object& part = Make("Crate", {x, 0.0F, 0.0F});
        Fracturable& crate = part.AddComponent<Fracturable>();
        Object& intact = Make("Intact", {x, 0.5F, 0.0F}, &part);
        intact.AddComponent<BoxCollider>();
        Object& root = Make("Pieces", {x, 0.5F, 0.0F}, &part);
        auto cube = std::make_shared<Mesh>();
        {
            std::vector<Vector3> corners;
            for (const float cx : {-0.25F, 0.25F}) {
                for (const float cy : {-0.25F, 0.25F}) {
                    for (const float cz : {-0.25F, 0.25F}) {
                        corners.emplace_back(cx, cy, cz);
                    }
                }
            }
            cube->SetPositions(std::move(corners));
        }
        for (const float px : {-0.25F, 0.25F}) {
            for (const float py : {0.25F, 0.75F}) {
                for (const float pz : {-0.25F, 0.25F}) {
                    Object& piece = Make("Piece", {x + px, py, pz}, &root);
                    piece.AddComponent<ConvexCollider>().SetMesh(cube);
                    watches.push_back(&piece.AddComponent<PieceWatch>());
                }
            }
        }
        root.SetActive(false);
        crate.SetPiecesRoot(root);
        crate.SetIntact(intact);
        return crate;
    }

    std::vector<PieceWatch*> watches;
};

TEST_F(Fracture, PiecesFlyApartFromThePointWithoutTouchingEachOtherAndExpire) {
    Fracturable& fracturable = Crate(0.0F);
    Object& part = fracturable.GetObject();
    Steps(5);
    EXPECT_EQ(physics.GetStatistics().bodies, 0);
    Object* told = nullptr;
    fracturable.Fractured.Add(&fracturable, [&told](Object& root) { told = &root; });

    const Task<> done = fracturable.Fracture({0.0F, 0.5F, 0.0F}, 0.25F);
    EXPECT_TRUE(done.IsSucceeded());
    EXPECT_TRUE(fracturable.IsFractured());
    Object& root = *fracturable.GetPiecesRoot();
    EXPECT_EQ(told, &root);
    EXPECT_TRUE(root.IsActive());
    EXPECT_FALSE(part.FindChild("Intact")->IsActive());
    EXPECT_EQ(physics.GetStatistics().bodies, 8);
    // Each piece goes straight away from the middle: an impulse of 0.25 on an eighth of a kilogram.
    const Rigidbody& corner = *root.GetChild(7).GetComponent<Rigidbody>();
    EXPECT_NEAR(glm::length(corner.GetVelocity()), 2.0F, 0.01F);
    EXPECT_GT(glm::dot(corner.GetVelocity(), Vector3(1.0F, 1.0F, 1.0F)), 0.0F);
    // A second request changes nothing.
    EXPECT_TRUE(fracturable.Fracture(Vector3Zero()).IsSucceeded());
    EXPECT_NEAR(glm::length(corner.GetVelocity()), 2.0F, 0.01F);

    // The default lifetime is 4 s and the fade 0.5 s.
    Steps(190);
    int landed = 0;
    for (const PieceWatch* watch : watches) {
        EXPECT_EQ(watch->touchesWithPieces, 0);
        landed += watch->touchesWithOthers > 0 ? 1 : 0;
    }
    EXPECT_EQ(landed, 8);
    EXPECT_EQ(root.GetChild(0).GetTransform().GetLocalScale(), Vector3One());
    Steps(20);
    const Ref<Object> pieces(root);
    const float scale = root.GetChild(0).GetTransform().GetLocalScale().x;
    EXPECT_GT(scale, 0.0F);
    EXPECT_LT(scale, 1.0F);
    Steps(20);
    EXPECT_FALSE(pieces);
    EXPECT_EQ(physics.GetStatistics().bodies, 0);
}

// Two crates side by side break into pieces that overlap; they pass through each other and all land on the floor.
TEST_F(Fracture, PiecesOfDifferentPartsPassThroughEachOther) {
    Fracturable& left = Crate(-0.4F);
    Fracturable& right = Crate(0.4F);
    Steps(5);
    EXPECT_TRUE(left.Fracture({0.0F, 0.5F, 0.0F}, 0.25F).IsSucceeded());
    EXPECT_TRUE(right.Fracture({0.0F, 0.5F, 0.0F}, 0.25F).IsSucceeded());
    EXPECT_EQ(physics.GetStatistics().bodies, 16);
    Steps(150);
    int landed = 0;
    for (const PieceWatch* watch : watches) {
        EXPECT_EQ(watch->touchesWithPieces, 0);
        landed += watch->touchesWithOthers > 0 ? 1 : 0;
    }
    EXPECT_EQ(landed, 16);
}

}  // namespace
}  // namespace Engine::Testing
