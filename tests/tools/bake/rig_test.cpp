/*
 * Bakes an arm of two bones and checks that its rig survives the way through the file: skin, clip,
 * blend shape, pieces and shadow mesh. The fixture bakes and imports the arm afresh for each of
 * its tests, so a test may use the model freely. The arm runs up the y axis with its elbow at y =
 * 1, and the checks leave out the stretch around the elbow, where the two bones blend. One test
 * damages the baked bytes to see how the importer fails, and the shadow test bakes a changed
 * description of its own.
 */
#include <map>

#include <gtest/gtest.h>

#include "bake/models/bake_model.h"
#include "engine/animation/model_clips.h"
#include "engine/core/errors.h"
#include "engine/core/files.h"
#include "engine/render/gltf_import.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/object.h"
#include "support/temporary_folder.h"
#include "support/test_world.h"

namespace Kestrova::Bake {
namespace {

using Engine::Vector3;

/// An upright arm of two bones that waves, swells and breaks in three.
constexpr std::string_view arm = R"({"resolution": 48, "triangles": 1200,
  "bones": [{"name": "Base", "head": [0, 0, 0]}, {"name": "Fore", "parent": "Base", "head": [0, 1, 0]}],
  "shapes": [
    {"shape": "Capsule", "bone": "Base", "from": [0, 0, 0], "to": [0, 1, 0], "radius": 0.15},
    {"id": "Hand", "shape": "Capsule", "bone": "Fore", "from": [0, 1, 0], "to": [0, 2, 0], "radius": 0.15,
     "blend": 0.05}],
  "blendShapes": [{"name": "Swell", "change": {"Hand": {"radius": 0.25}}}],
  "clips": [{"name": "Wave", "length": 1, "bones": {"Fore": {"rotation": [[0, [0, 0, 0]], [1, [0, 0, 90], "OutQuad"]]}},
             "events": [{"time": 0.5, "method": "OnAttackPointReached", "argument": 2}]}],
  "pieces": {"count": 3, "triangles": 120}})";

class Rig : public ::testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path source = folder / "Arm.model.json";
        Engine::WriteFile(source, std::string(arm));
        BakeModel(source, folder / "Arm.glb");
        model = Engine::ImportGltf(folder / "Arm.glb", "Arm.glb");
    }

    // The reference lives as long as the fixture's model; at() throws if the import gave no mesh.
    const Engine::Mesh& Body() const { return *model.meshes.at(0); }

    Engine::Testing::TemporaryFolder folder;
    Engine::ImportedModel model;
};

TEST_F(Rig, TheSkinNamesItsBonesAndEveryVertexIsHeldByWeightsThatAddUpToOne) {
    const Engine::Mesh& body = Body();
    ASSERT_EQ(body.GetBones().size(), 2U);
    EXPECT_EQ(body.GetBones()[0].name, "Base");
    EXPECT_EQ(body.GetBones()[1].name, "Fore");
    // The parent is an index into the same list of bones, so 0 stands for Base.
    EXPECT_EQ(body.GetBones()[1].parent, 0);
    EXPECT_NEAR(glm::length(body.GetBones()[1].position - Vector3(0, 1, 0)), 0.0F, 1e-6F);
    ASSERT_EQ(body.GetBoneWeights().size(), body.GetVertexCount());
    for (std::size_t i = 0; i < body.GetVertexCount(); ++i) {
        const Engine::BoneWeights& weights = body.GetBoneWeights()[i];
        ASSERT_NEAR(weights.weights[0] + weights.weights[1] + weights.weights[2] + weights.weights[3], 1.0F, 1e-5F);
        // Away from the elbow each end belongs to its own bone.
        const float y = body.GetPositions()[i].y;
        // Adds up what Fore holds in the first two of the four entries. There are just two bones,
        // and the check relies on them filling the front entries.
        const float fore =
            (weights.bones[0] == 1 ? weights.weights[0] : 0.0F) + (weights.bones[1] == 1 ? weights.weights[1] : 0.0F);
        if (y > 1.4F) {
            ASSERT_GT(fore, 0.95F) << y;
        } else if (y < 0.6F) {
            ASSERT_LT(fore, 0.05F) << y;
        }
    }
}

TEST_F(Rig, ClipsKeepTheirEasedKeysLengthAndEvents) {
    const auto clips = Engine::ImportClips(model);
    ASSERT_EQ(clips.size(), 1U);
    const Engine::AnimationClip& wave = *clips[0];
    EXPECT_EQ(wave.name, "Wave");
    EXPECT_FLOAT_EQ(wave.length, 1.0F);
    EXPECT_FALSE(wave.looping);
    ASSERT_EQ(wave.bones.size(), 1U);
    const Engine::BoneTrack& track = wave.bones[0];
    EXPECT_EQ(track.bone, "Fore");
    // The description has two keys. The ease between them is stored as a row of extra keys, so
    // plain interpolation in the player follows the curve.
    EXPECT_GT(track.rotation.times.size(), 10U) << "the ease is sampled";
    EXPECT_LT(Engine::Angle(track.rotation.Sample(1.0F), Engine::Euler({0, 0, 90})), 0.01F);
    // Out-quadratic: three quarters of the turn by half time.
    EXPECT_NEAR(Engine::Angle(track.rotation.Sample(0.5F), Engine::QuaternionIdentity()), 67.5F, 1.0F);
    ASSERT_EQ(wave.events.size(), 1U);
    EXPECT_FLOAT_EQ(wave.events[0].time, 0.5F);
    EXPECT_EQ(wave.events[0].method, "OnAttackPointReached");
    // std::get also checks the type: an argument that came back as a float or a string would
    // throw.
    EXPECT_EQ(std::get<int>(wave.events[0].argument), 2);
}

TEST_F(Rig, BlendShapesMoveTheVerticesOntoTheChangedField) {
    const Engine::Mesh& body = Body();
    ASSERT_EQ(body.GetBlendShapeCount(), 1);
    EXPECT_EQ(body.GetBlendShape(0).name, "Swell");
    for (std::size_t i = 0; i < body.GetVertexCount(); ++i) {
        const Vector3 p = body.GetPositions()[i];
        // A blend shape stores offsets from the rest position, one for each vertex, so the full
        // shape is a plain sum.
        const Vector3 moved = p + body.GetBlendShape(0).positions[i];
        if (p.y > 1.3F && p.y < 1.9F) {
            // The distance from the arm's axis grows from 0.15 to the changed radius of 0.25. The
            // range stays off the elbow's blend and off the round tip above y = 2, where this
            // distance is not the radius.
            ASSERT_NEAR(glm::length(Vector3(moved.x, 0, moved.z)), 0.25F, 0.01F);
        } else if (p.y < 0.7F) {
            ASSERT_NEAR(glm::length(body.GetBlendShape(0).positions[i]), 0.0F, 0.005F);
        }
    }
}

TEST_F(Rig, PiecesAreClosedMeshesWithTheirCutFacesOnTheLastSlot) {
    const auto pieces = model.GetPieces();
    ASSERT_EQ(pieces.size(), 3U);
    std::size_t triangles = 0;
    for (const Engine::ModelNode* piece : pieces) {
        const Engine::Mesh& mesh = *model.meshes.at(static_cast<std::size_t>(piece->mesh));
        // The arm itself has one slot; the second is added for the faces made by the cuts.
        EXPECT_EQ(mesh.GetSubMeshCount(), 2);
        EXPECT_LE(mesh.GetTriangleCount(), 120U);
        triangles += mesh.GetTriangleCount();
        // Closed: every edge, welded across the slots, is met once each way.
        std::map<std::pair<std::tuple<float, float, float>, std::tuple<float, float, float>>, int> edges;
        // Positions serve as keys because the outer surface and the cut faces have their own
        // vertices along the line where they meet; their indices would show a gap there.
        const auto at = [&](std::uint32_t i) {
            const Vector3 p = mesh.GetPositions()[i];
            return std::tuple(p.x, p.y, p.z);
        };
        const auto indices = mesh.GetIndices();
        for (std::size_t t = 0; t < indices.size(); t += 3) {
            for (std::size_t k = 0; k < 3; ++k) {
                ++edges[{at(indices[t + k]), at(indices[t + (k + 1) % 3])}];
            }
        }
        for (const auto& [edge, count] : edges) {
            ASSERT_EQ(count, 1);
            ASSERT_EQ(edges.count({edge.second, edge.first}), 1U);
        }
        // Each piece sits where it was cut from, around its own middle.
        EXPECT_NEAR(std::abs(piece->position.x), 0.0F, 0.15F);
        EXPECT_GT(piece->position.y, -0.2F);
        EXPECT_LT(piece->position.y, 2.2F);
    }
    EXPECT_GT(triangles, 100U);
}

TEST_F(Rig, ASkinnedVertexFollowsItsBoneAfterTheRoundTrip) {
    // The world has to exist before the first object is created and has to outlive the objects
    // below.
    Engine::Testing::TestWorld app;
    Engine::Object& root = Engine::CreateObject("Arm");
    Engine::Object& base = Engine::CreateObject("Base", &root);
    Engine::Object& holder = Engine::CreateObject("Body", &root);
    auto& renderer = holder.AddComponent<Engine::SkinnedMeshRenderer>();
    renderer.SetMesh(model.meshes.at(0));
    renderer.rootBone = base.GetTransform();
    // Fore is left out of the objects on purpose. Binding finds Base by its name and makes the
    // missing bone from the skin's data, at its rest position.
    renderer.BindBonesByName();
    ASSERT_EQ(renderer.GetBones().size(), 2U);
    EXPECT_EQ(&renderer.GetBones()[0]->GetObject(), &base);
    Engine::Object* fore = base.FindChild("Fore");
    ASSERT_NE(fore, nullptr) << "the missing bone is made under its parent";
    EXPECT_EQ(fore->GetTransform().GetLocalPosition(), Vector3(0, 1, 0));

    const auto clips = Engine::ImportClips(model);
    fore->GetTransform().SetLocalRotation(clips[0]->bones[0].rotation.Sample(1.0F));
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    ASSERT_TRUE(renderer.Deform(positions, normals));
    const Engine::Quaternion turn = Engine::Euler({0, 0, 90});
    int checked = 0;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const Vector3 rest = model.meshes[0]->GetPositions()[i];
        if (rest.y > 1.4F) {
            // The turn goes around the elbow, not the origin: a rest point at (0, 2, 0) is (0, 1,
            // 0) from the elbow, turns to (-1, 0, 0) and ends at (-1, 1, 0).
            const Vector3 expected = Vector3(0, 1, 0) + turn * (rest - Vector3(0, 1, 0));
            ASSERT_LT(glm::length(positions[i] - expected), 0.01F);
            ++checked;
        } else if (rest.y < 0.6F) {
            ASSERT_LT(glm::length(positions[i] - rest), 0.01F);
        }
    }
    // Makes sure that the upper half was tested at all, as the loop passes if no vertex lies
    // there.
    EXPECT_GT(checked, 20);
}

}  // namespace
}  // namespace Kestrova::Bake

namespace Kestrova::Bake {
namespace {

TEST_F(Rig, ATruncatedOrCorruptModelGivesADataErrorNamingTheFile) {
    const std::string glb = Engine::ReadFile(folder / "Arm.glb");
    // A glb starts with a header of 12 bytes and a chunk header of 8, so the JSON begins at byte
    // 20. The next chunk's 4 bytes of length stand before its "BIN" tag, hence the length find - 4
    // - 20.
    const std::string json = glb.substr(20, glb.find("BIN") - 24);
    const auto replaced = [&](std::string_view from, std::string_view to) {
        std::string text = json;
        const std::size_t at = text.find(from);
        // An empty result says that the text was not found; the assertion in the loop turns that
        // into a failure, so an undamaged model is not tested by mistake.
        return at == std::string::npos ? std::string() : text.replace(at, from.size(), to);
    };
    const struct {
        std::string_view name;
        std::string bytes;
    } cases[] = {
        {"Cut.glb", glb.substr(0, glb.size() / 2)},
        {"Broken.gltf", json.substr(0, json.size() - 40)},
        {"NoBuffer.gltf", json},
        {"WrongAccessor.gltf", replaced("\"POSITION\":0", "\"POSITION\":999")},
    };
    for (const auto& test : cases) {
        ASSERT_FALSE(test.bytes.empty()) << test.name;
        Engine::WriteFile(folder / test.name, test.bytes);
        try {
            Engine::ImportGltf(folder / test.name, std::string(test.name));
            ADD_FAILURE() << test.name << " was read";
        } catch (const Engine::DataError& error) {
            // The error carries the name passed as the second argument, not the path that was
            // read.
            EXPECT_EQ(error.GetFile(), test.name) << error.what();
        }
    }
}

TEST(RigShadow, AShadowBudgetAddsACoarseCopyOfOneSlotOnTheSameSkin) {
    const Engine::Testing::TemporaryFolder folder;
    std::string description(arm);
    // The searched text, 18 characters long, includes the whole number and the comma, so it
    // matches the arm's own budget and not the 120 triangles of the pieces.
    description.replace(description.find("\"triangles\": 1200,"), 18, "\"triangles\": 1200, \"shadowTriangles\": 200,");
    const std::filesystem::path source = folder / "Arm.model.json";
    Engine::WriteFile(source, description);
    BakeModel(source, folder / "Arm.glb");
    const Engine::ImportedModel model = Engine::ImportGltf(folder / "Arm.glb", "Arm.glb");
    const Engine::Mesh& body = *model.meshes.at(0);
    const std::shared_ptr<Engine::Mesh> shadow = model.Find("Shadow");
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->GetSubMeshCount(), 1);
    EXPECT_LE(shadow->GetTriangleCount(), 200U);
    EXPECT_LT(shadow->GetTriangleCount() * 3, body.GetTriangleCount());
    // The shadow mesh stands beside the pieces in the file and must not be counted as one of them.
    EXPECT_EQ(model.GetPieces().size(), 3U);
    // The same bones and bind poses as the body, and each vertex held by the bone of its own end.
    ASSERT_EQ(shadow->GetBones().size(), body.GetBones().size());
    ASSERT_EQ(shadow->GetBindPoses().size(), body.GetBindPoses().size());
    ASSERT_EQ(shadow->GetBoneWeights().size(), shadow->GetVertexCount());
    for (std::size_t i = 0; i < shadow->GetVertexCount(); ++i) {
        const float y = shadow->GetPositions()[i].y;
        const Engine::BoneWeights& weights = shadow->GetBoneWeights()[i];
        if (y < 0.6F || y > 1.4F) {
            // The first entry has to be the bone of that end, 0 for Base below the elbow and 1 for
            // Fore above it, with nearly all the weight. Otherwise the shadow would part from the
            // body once the arm bends.
            ASSERT_EQ(weights.bones[0], y < 1.0F ? 0U : 1U) << y;
            ASSERT_GT(weights.weights[0], 0.9F) << y;
        }
    }
    EXPECT_NEAR(shadow->GetBounds().GetMax().y, body.GetBounds().GetMax().y, 0.05F);
}

}  // namespace
}  // namespace Kestrova::Bake
