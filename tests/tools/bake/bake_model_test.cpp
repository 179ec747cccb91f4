/*
 * Bakes models from short JSON descriptions, imports the resulting glb again and measures the
 * meshes, so the baker and the importer are tested as a pair. Write and BakeAndImport carry a
 * description from text to an imported model inside a temporary folder, and IsClosed judges the
 * surface. The checks read geometry with tolerances instead of comparing stored results: triangle
 * budgets, bounds, the seams between slots, and the vertex colours, whose alpha holds the
 * occlusion. The last two tests cover repeatable output and the file and field that a data error
 * names.
 */
#include "bake/models/bake_model.h"

#include <map>
#include <set>

#include <gtest/gtest.h>

#include "engine/core/errors.h"
#include "engine/core/files.h"
#include "engine/render/gltf_import.h"
#include "support/temporary_folder.h"

namespace Kestrova::Bake {
namespace {

using Engine::Vector3;

/// A pebble with a yellow cap on a second slot.
constexpr std::string_view pebble = R"({"resolution": 40, "triangles": 500, "shapes": [
    {"shape": "Sphere", "centre": [0, 0.5, 0], "radius": 0.5, "color": "#808080"},
    {"shape": "RoundedBox", "centre": [0.4, 0.3, 0], "size": [0.5, 0.4, 0.4], "rounding": 0.1, "rotation": [0, 30, 0],
     "blend": 0.15, "color": "#606060"},
    {"shape": "Cone", "from": [0, 0.85, 0], "to": [0, 1.3, 0], "radius": 0.2, "radiusTo": 0.05, "rounding": 0.02,
     "blend": 0.1, "color": "#FFFF00", "slot": 1}]})";

std::filesystem::path Write(const Engine::Testing::TemporaryFolder& folder, std::string_view name,
                            std::string_view text) {
    const std::filesystem::path path = folder / name;
    Engine::WriteFile(path, std::string(text));
    return path;
}

// The name serves twice: it forms the file names, so two models in one folder need different ones,
// and it becomes the name of the drawn mesh. The import reads the written file, so what the file
// does not hold is lost to the test.
Engine::ImportedModel BakeAndImport(const Engine::Testing::TemporaryFolder& folder, std::string_view name,
                                    std::string_view description) {
    const std::filesystem::path source = Write(folder, std::string(name) + ".model.json", description);
    const std::filesystem::path baked = folder / (std::string(name) + ".glb");
    BakeModel(source, baked);
    return Engine::ImportGltf(baked, baked.string());
}

/// Every edge of a closed surface borders exactly two triangles, once each way; sub-meshes meet at equal positions.
bool IsClosed(const Engine::Mesh& mesh) {
    // Vertices are welded by exact equality of their positions, without a tolerance: two slots
    // that meet at almost the same place count as an open seam.
    std::map<std::tuple<float, float, float>, int> welded;
    const auto id = [&](std::uint32_t index) {
        const Vector3 p = mesh.GetPositions()[index];
        // emplace leaves an existing entry alone and returns it, so a repeated position gets its
        // old number. A new one gets the number of entries so far: positions A, B, A become 0, 1,
        // 0.
        return welded.emplace(std::tuple(p.x, p.y, p.z), static_cast<int>(welded.size())).first->second;
    };
    std::map<std::pair<int, int>, int> edges;
    const auto indices = mesh.GetIndices();
    for (std::size_t t = 0; t < indices.size(); t += 3) {
        for (std::size_t k = 0; k < 3; ++k) {
            // Edges keep their direction, and the modulo closes the triangle: corners 0, 1, 2
            // count (0, 1), (1, 2) and (2, 0).
            ++edges[{id(indices[t + k]), id(indices[t + (k + 1) % 3])}];
        }
    }
    // A missing reverse edge means a hole, and a count of two means neighbours wound against each
    // other or a doubled triangle. A mesh without triangles passes, so its size has to be checked
    // separately.
    return std::ranges::all_of(edges, [&](const auto& edge) {
        const auto back = edges.find({edge.first.second, edge.first.first});
        return edge.second == 1 && back != edges.end() && back->second == 1;
    });
}

TEST(BakeModel, AStaticModelIsAClosedSurfaceWithinBudgetWithOneSubMeshPerSlot) {
    const Engine::Testing::TemporaryFolder folder;
    const Engine::ImportedModel model = BakeAndImport(folder, "Pebble", pebble);
    ASSERT_EQ(model.meshes.size(), 1U);
    const Engine::Mesh& mesh = *model.meshes[0];
    EXPECT_EQ(mesh.GetName(), "Pebble");
    EXPECT_EQ(mesh.GetSubMeshCount(), 2);
    EXPECT_LE(mesh.GetTriangleCount(), 500U);
    // The lower limit shows that the budget is used and not merely respected; a collapsed mesh
    // would pass the upper limit alone.
    EXPECT_GT(mesh.GetTriangleCount(), 300U);
    EXPECT_TRUE(IsClosed(mesh));
    // The cap reaches its tip, and the body keeps the box's corner out at x = 0.65.
    EXPECT_NEAR(mesh.GetBounds().GetMax().y, 1.3F, 0.03F);
    EXPECT_NEAR(mesh.GetBounds().GetMax().x, 0.65F, 0.05F);
    EXPECT_TRUE(mesh.GetBoneWeights().empty());

    const auto positions = mesh.GetPositions();
    const auto normals = mesh.GetNormals();
    const auto colors = mesh.GetColors();
    for (int subMesh = 0; subMesh < 2; ++subMesh) {
        for (const std::uint32_t i : mesh.GetIndices(subMesh)) {
            // Normals face out of the pebble; away from the seam, where the colours melt together, the cap is
            // yellow on its own slot and the rest grey. Occlusion stays within [0, 1].
            if (positions[i].y > 0.2F && positions[i].y < 0.8F && positions[i].x < 0.0F) {
                ASSERT_GT(glm::dot(normals[i], positions[i] - Vector3(0, 0.5F, 0)), 0.0F);
                ASSERT_EQ(subMesh, 0);
                // The ball's #808080 gives a blue of 128 / 255 = 0.50. The box's #606060 gives
                // 0.38 and the cap's yellow 0, so either of them bleeding over here falls below
                // the limit.
                ASSERT_GT(colors[i].b, 0.45F);
            }
            // The ball ends at y = 1.0, so above 1.08 there is just the cap.
            if (positions[i].y > 1.08F) {
                ASSERT_EQ(subMesh, 1);
                ASSERT_LT(colors[i].b, 0.05F);
            }
            ASSERT_GE(colors[i].a, 0.0F);
            ASSERT_LE(colors[i].a, 1.0F);
        }
    }
}

TEST(BakeModel, ASlotWithMoreDetailKeepsMoreOfTheBudgetAndTheSurfaceStaysClosed) {
    const Engine::Testing::TemporaryFolder folder;
    std::string detailed(pebble);
    // The 17 characters are the exact length of the text searched for. If the pebble's budget is
    // ever edited, find returns npos and replace throws, so the test cannot go on with an
    // unchanged description.
    detailed.replace(detailed.find("\"triangles\": 500,"), 17, "\"triangles\": 500, \"detail\": [1, 4],");
    const Engine::ImportedModel plain = BakeAndImport(folder, "Plain", pebble);
    const Engine::ImportedModel capped = BakeAndImport(folder, "Capped", detailed);
    const Engine::Mesh& before = *plain.meshes[0];
    const Engine::Mesh& after = *capped.meshes[0];
    EXPECT_LE(after.GetTriangleCount(), 500U);
    // Both models have the same total budget, so the cap's gain comes out of the body's share.
    // From 300 indices, for example, it would have to grow past 450.
    EXPECT_GT(after.GetSubMesh(1).indexCount, before.GetSubMesh(1).indexCount * 3 / 2);
    EXPECT_TRUE(IsClosed(after));
}

TEST(BakeModel, CreviceIsDarkerThanAnOpenSide) {
    const Engine::Testing::TemporaryFolder folder;
    // Two balls that touch: the ring where they meet sees little of the sky.
    const Engine::ImportedModel model =
        BakeAndImport(folder, "Pair", R"({"resolution": 48, "triangles": 2000, "shapes": [
        {"shape": "Sphere", "centre": [-0.45, 0, 0], "radius": 0.5},
        {"shape": "Sphere", "centre": [0.45, 0, 0], "radius": 0.5}]})");
    const Engine::Mesh& mesh = *model.meshes[0];
    // The two start values are the worst case for the final check: if no vertex fell into one of
    // the bands, it would compare with 1 or with 0 and fail.
    float crevice = 1.0F;
    float open = 0.0F;
    for (std::size_t i = 0; i < mesh.GetVertexCount(); ++i) {
        const Vector3 p = mesh.GetPositions()[i];
        // The balls reach past each other, with centres 0.45 from the middle and a radius of 0.5,
        // so they cross at x = 0 in a ring of radius 0.22. This band holds the ring; the one below
        // holds the outer ends, which reach x = 0.95.
        if (std::abs(p.x) < 0.05F) {
            crevice = std::min(crevice, mesh.GetColors()[i].a);
        }
        if (std::abs(p.x) > 0.9F) {
            open = std::max(open, mesh.GetColors()[i].a);
        }
    }
    EXPECT_LT(crevice, open - 0.3F);
}

TEST(BakeModel, TheSeamBetweenTwoSlotsFollowsTheirBorderWithoutSteps) {
    const Engine::Testing::TemporaryFolder folder;
    // Two equal balls melted together on two slots, set askew to the field's cells: the slots meet where the
    // centres are equally far.
    const Vector3 first(0.0F, 0.0F, 0.0F);
    // These numbers are repeated in the description below, and the two have to change together.
    const Vector3 second(0.55F, 0.4F, 0.25F);
    const Engine::ImportedModel model =
        BakeAndImport(folder, "Seam", R"({"resolution": 40, "triangles": 8000, "shapes": [
        {"shape": "Sphere", "centre": [0, 0, 0], "radius": 0.5},
        {"shape": "Sphere", "centre": [0.55, 0.4, 0.25], "radius": 0.5, "blend": 0.2, "slot": 1}]})");
    const Engine::Mesh& mesh = *model.meshes[0];
    ASSERT_EQ(mesh.GetSubMeshCount(), 2);
    const auto positions = mesh.GetPositions();
    // A vertex on the seam is stored once for each slot at the same position, so exact equality
    // with a position of the first slot finds it.
    std::set<std::tuple<float, float, float>> onFirst;
    for (const std::uint32_t i : mesh.GetIndices(0)) {
        onFirst.emplace(positions[i].x, positions[i].y, positions[i].z);
    }
    const Vector3 middle = (first + second) * 0.5F;
    const Vector3 across = glm::normalize(second - first);
    // The longest side of the field, along x with the blend as a margin, over its resolution.
    const float cell = (1.0F + second.x + 0.2F) / 40.0F;
    float furthest = 0.0F;
    int seam = 0;
    for (const std::uint32_t i : mesh.GetIndices(1)) {
        if (onFirst.contains({positions[i].x, positions[i].y, positions[i].z})) {
            // The projection onto the unit vector between the centres is the distance from the
            // plane halfway between them, where two equal balls have their border. A seam that
            // followed the cells in steps would stray by a good part of a cell; the limit is 0.3
            // of one, about 0.013.
            furthest = std::max(furthest, std::abs(glm::dot(positions[i] - middle, across)));
            ++seam;
        }
    }
    // Without seam vertices the furthest distance would stay 0 and pass, so their number is
    // checked as well.
    EXPECT_GT(seam, 20);
    EXPECT_LT(furthest, cell * 0.3F) << "a cell is " << cell;
}

TEST(BakeModel, EachSlotKeepsItsOwnColoursUpToItsSeam) {
    const Engine::Testing::TemporaryFolder folder;
    // A white eye melted into red skin: neither side of the seam takes the other's colour.
    const Engine::ImportedModel model = BakeAndImport(folder, "Eye", R"({"resolution": 40, "triangles": 800, "shapes": [
        {"shape": "Sphere", "centre": [0, 0, 0], "radius": 0.5, "color": "#FF0000"},
        {"shape": "Sphere", "centre": [0, 0, 0.45], "radius": 0.2, "blend": 0.1, "color": "#FFFFFF", "slot": 1}]})");
    const Engine::Mesh& mesh = *model.meshes[0];
    ASSERT_EQ(mesh.GetSubMeshCount(), 2);
    const Engine::Color own[] = {{1.0F, 0.0F, 0.0F, 1.0F}, {1.0F, 1.0F, 1.0F, 1.0F}};
    for (int slot = 0; slot < 2; ++slot) {
        for (const std::uint32_t i : mesh.GetIndices(slot)) {
            // Alpha is left out of the comparison because it holds occlusion, not colour. The
            // other channels have to match at each vertex, those on the seam included.
            const Engine::Color color = mesh.GetColors()[i];
            ASSERT_NEAR(color.r, own[slot].r, 0.01F) << slot;
            ASSERT_NEAR(color.g, own[slot].g, 0.01F) << slot;
            ASSERT_NEAR(color.b, own[slot].b, 0.01F) << slot;
        }
    }
}

TEST(BakeModel, APaintedBorderInsideOneSlotStaysSharpThroughSimplification) {
    const Engine::Testing::TemporaryFolder folder;
    // A blue sleeve with a yellow cuff, on one slot and simplified hard: no triangle may reach across the border,
    // which would smear one colour into the other, and the surface stays closed.
    const Engine::ImportedModel model =
        BakeAndImport(folder, "Sleeve", R"({"resolution": 60, "triangles": 400, "shapes": [
        {"shape": "Cylinder", "from": [0, 0, 0], "to": [0.1, 1.0, 0.05], "radius": 0.25, "rounding": 0.05, "color": "#3E7BF0"},
        {"shape": "Cylinder", "from": [0.07, 0.7, 0.035], "to": [0.085, 0.85, 0.04], "radius": 0.28, "rounding": 0.04,
         "color": "#FFD34D"}]})");
    const Engine::Mesh& mesh = *model.meshes[0];
    ASSERT_EQ(mesh.GetSubMeshCount(), 1);
    EXPECT_LE(mesh.GetTriangleCount(), 400U);
    EXPECT_TRUE(IsClosed(mesh));
    const auto colors = mesh.GetColors();
    // The sleeve's blue channel is 0xF0 / 255 = 0.94 and the cuff's 0x4D / 255 = 0.30, so 0.5
    // tells them apart.
    const auto yellow = [&](std::uint32_t i) { return colors[i].b < 0.5F; };
    const auto indices = mesh.GetIndices();
    int cuff = 0;
    for (std::size_t t = 0; t < indices.size(); t += 3) {
        for (std::size_t k = 0; k < 3; ++k) {
            const Engine::Color c = colors[indices[t + k]];
            // A corner has to carry one of the two paints almost exactly. A mixture of both, such
            // as 0.6, is refused even if all three corners share it.
            ASSERT_TRUE(std::abs(c.b - 0.94F) < 0.03F || std::abs(c.b - 0.3F) < 0.03F) << c.ToHex();
        }
        // Both paints lie on one slot, so no sub-mesh border keeps them apart. Where they meet,
        // the corners have to be doubled at equal positions, one in each colour, and IsClosed
        // welds those again.
        const bool first = yellow(indices[t]);
        ASSERT_EQ(yellow(indices[t + 1]), first) << "triangle " << t / 3 << " blends the sleeve into the cuff";
        ASSERT_EQ(yellow(indices[t + 2]), first) << "triangle " << t / 3 << " blends the sleeve into the cuff";
        cuff += first ? 1 : 0;
    }
    // Guards against a simplification that drops the cuff: a sleeve of blue alone would pass all
    // the checks in the loop.
    EXPECT_GT(cuff, 20);
}

TEST(BakeModel, TheGroundDarkensTheFootOfAModelThatStandsOnIt) {
    const Engine::Testing::TemporaryFolder folder;
    // The same ball, once in the air and once resting on the ground at y = 0; its top sees the sky either way.
    const auto ball = [](std::string_view ground) {
        return std::string(R"({"resolution": 40, "triangles": 800)") + std::string(ground) +
               R"(, "shapes": [{"shape": "Sphere", "centre": [0, 0.5, 0], "radius": 0.5}]})";
    };
    // Gives the darkest occlusion between two heights, both included, or 1 if no vertex lies
    // there.
    const auto lowest = [](const Engine::ImportedModel& model, float from, float to) {
        const Engine::Mesh& mesh = *model.meshes[0];
        float least = 1.0F;
        for (std::size_t i = 0; i < mesh.GetVertexCount(); ++i) {
            if (const float y = mesh.GetPositions()[i].y; y >= from && y <= to) {
                least = std::min(least, mesh.GetColors()[i].a);
            }
        }
        return least;
    };
    const Engine::ImportedModel floating = BakeAndImport(folder, "Floating", ball(""));
    const Engine::ImportedModel standing = BakeAndImport(folder, "Standing", ball(R"(, "ground": 0)"));
    EXPECT_GT(lowest(floating, 0.0F, 0.15F), 0.95F);
    EXPECT_LT(lowest(standing, 0.0F, 0.15F), 0.6F);
    // The ground may darken just what faces it: the band around the top, at y = 1, has to come out
    // alike in both models.
    EXPECT_NEAR(lowest(standing, 0.9F, 1.0F), lowest(floating, 0.9F, 1.0F), 0.02F);
}

TEST(BakeModel, ACylinderRoundedByHalfItsLengthIsARoundedPuck) {
    const Engine::Testing::TemporaryFolder folder;
    const Engine::ImportedModel model =
        BakeAndImport(folder, "Puck", R"({"resolution": 48, "triangles": 900, "shapes": [
        {"shape": "Cylinder", "from": [0, -0.8, 0], "to": [0, 0, 0], "radius": 3.3, "rounding": 0.4}]})");
    ASSERT_EQ(model.meshes.size(), 1U);
    const Engine::Mesh& mesh = *model.meshes[0];
    EXPECT_TRUE(IsClosed(mesh));
    // The rounding is as large as half the length of 0.8, so no straight side is left. It is taken
    // out of the shape and not added around it: the bounds stay at -0.8, 0 and 3.3, where an added
    // rounding would put the top at 0.4.
    EXPECT_NEAR(mesh.GetBounds().GetMin().y, -0.8F, 0.05F);
    EXPECT_NEAR(mesh.GetBounds().GetMax().y, 0.0F, 0.05F);
    EXPECT_NEAR(mesh.GetBounds().GetMax().x, 3.3F, 0.08F);
}

TEST(BakeModel, ACollisionBudgetAddsACoarseClosedSurfaceOfOneSlotThatCoversTheBody) {
    const Engine::Testing::TemporaryFolder folder;
    const Engine::ImportedModel model =
        BakeAndImport(folder, "Ground", R"({"resolution": 48, "triangles": 900, "collisionTriangles": 300, "shapes": [
        {"shape": "Cylinder", "from": [0, -0.8, 0], "to": [0, 0, 0], "radius": 3.3, "rounding": 0.4},
        {"shape": "Sphere", "centre": [1.5, -0.9, 0], "radius": 0.5, "blend": 0.3, "color": "#806040", "slot": 1}]})");
    ASSERT_EQ(model.meshes.size(), 2U);
    // The drawn mesh stays first, so that the model's path still names it.
    const Engine::Mesh& body = *model.meshes[0];
    const std::shared_ptr<Engine::Mesh> collision = model.Find("Collision");
    ASSERT_NE(collision, nullptr);
    EXPECT_EQ(body.GetName(), "Ground");
    EXPECT_EQ(collision->GetSubMeshCount(), 1);
    // The collision mesh has its own budget and is also less than half as heavy as the drawn one,
    // so it cannot be a plain copy.
    EXPECT_LE(collision->GetTriangleCount(), 300U);
    EXPECT_LT(collision->GetTriangleCount() * 2, body.GetTriangleCount());
    EXPECT_TRUE(IsClosed(*collision));
    // The extra mesh must not be taken for a fracture piece, since both travel in the same file
    // beside the body.
    EXPECT_TRUE(model.GetPieces().empty());
    // The flat top keeps its height, so that what stands on it stands where it did.
    for (const Vector3& point : collision->GetPositions()) {
        ASSERT_LE(point.y, 0.02F);
    }
    EXPECT_NEAR(collision->GetBounds().GetMax().y, body.GetBounds().GetMax().y, 0.02F);
    // The ball on the second slot makes the lowest point, -0.9 - 0.5 = -1.4, so the single
    // collision slot has to cover the shapes of both drawn slots. The sides and the bottom may be
    // off by more than the top, on which things stand.
    EXPECT_NEAR(collision->GetBounds().GetMin().y, body.GetBounds().GetMin().y, 0.1F);
    EXPECT_NEAR(collision->GetBounds().GetMax().x, body.GetBounds().GetMax().x, 0.15F);
}

TEST(BakeModel, TheSameDescriptionGivesTheSameBytes) {
    const Engine::Testing::TemporaryFolder folder;
    const std::filesystem::path source = Write(folder, "Pebble.model.json", pebble);
    // Compares whole outputs, so anything that varies between two runs, such as an order that
    // depends on addresses, would show up here.
    EXPECT_EQ(BakeModelBytes(source, "Pebble"), BakeModelBytes(source, "Pebble"));
}

TEST(BakeModel, ABadDescriptionNamesTheFileAndTheField) {
    const Engine::Testing::TemporaryFolder folder;
    // The field is the path to the value at fault, with an index into the list of shapes. Faults
    // of the list as a whole are reported as plain "shapes": an empty list, a lone shape on slot 2
    // with none on 0 and 1, or shapes too thin to mesh.
    const struct {
        std::string_view text;
        std::string_view field;
    } cases[] = {
        {R"({"shapes": []})", "shapes"},
        {R"({"shapes": [{"shape": "Blob", "centre": [0, 0, 0]}]})", "shapes[0].shape"},
        {R"({"shapes": [{"shape": "Sphere", "centre": [0, 0, 0]}]})", "shapes[0].radius"},
        {R"({"shapes": [{"shape": "Sphere", "centre": [0, 0, 0], "radius": 1, "size": [1, 1, 1]}]})", "shapes[0].size"},
        {R"({"shapes": [{"shape": "Capsule", "from": [0, 0, 0], "to": [0, 1], "radius": 0.1}]})", "shapes[0].to"},
        {R"({"shapes": [{"shape": "Sphere", "centre": [0, 0, 0], "radius": 1, "slot": 2}]})", "shapes"},
        {R"({"resolution": 2, "shapes": [{"shape": "Sphere", "centre": [0, 0, 0], "radius": 1}]})", "resolution"},
        {R"({"ground": "low", "shapes": [{"shape": "Sphere", "centre": [0, 0, 0], "radius": 1}]})", "ground"},
        {R"({"collisionTriangles": 4, "shapes": [{"shape": "Sphere", "centre": [0, 0, 0], "radius": 1}]})",
         "collisionTriangles"},
        // A thread far thinner than a cell of the field leaves nothing to mesh.
        {R"({"resolution": 8, "shapes": [{"shape": "Capsule", "from": [0, 0, 0], "to": [0, 1, 0], "radius": 0.001}]})",
         "shapes"},
    };
    for (const auto& test : cases) {
        const std::filesystem::path source = Write(folder, "Bad.model.json", test.text);
        try {
            BakeModel(source, folder / "Bad.glb");
            ADD_FAILURE() << test.text << " was baked";
        } catch (const Engine::DataError& error) {
            EXPECT_EQ(error.GetFile(), source.string()) << test.text;
            EXPECT_EQ(error.GetField(), test.field) << test.text << ": " << error.what();
        }
        // The target name is the same in all cases, so an output left by one of them would also
        // fail those that follow.
        EXPECT_FALSE(std::filesystem::exists(folder / "Bad.glb"));
    }
}

}  // namespace
}  // namespace Kestrova::Bake
