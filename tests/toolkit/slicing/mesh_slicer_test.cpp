/*
 * Checks that cutting a mesh by a plane gives two closed parts, and checks the helpers that group
 * cut edges and find a centre and a normal. AddBox builds the input, while Corner, Volume, Opening
 * and Solid measure the output without relying on the slicer. The plane is given in world space
 * and the mesh in its own space, with the placement's transform linking the two. SliceMesh returns
 * the part on the plane's positive side first, and the tests call that part left or above.
 */
#include "toolkit/slicing/mesh_slicer.h"

#include <gtest/gtest.h>

#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "support/test_world.h"

namespace Kestrova::Vortane::Toolkit {
namespace {

using Engine::Vector2;
using Engine::Vector3;

/// A box of unit size round `centre`, four vertices a face with the face's normal, wound to face out.
void AddBox(Engine::Mesh& mesh, Vector3 centre, bool withUvs = true) {
    // The existing arrays are copied first and written back longer at the end, so repeated calls
    // collect several boxes in one mesh.
    std::vector<Vector3> positions(mesh.GetPositions().begin(), mesh.GetPositions().end());
    std::vector<Vector3> normals(mesh.GetNormals().begin(), mesh.GetNormals().end());
    std::vector<Vector2> uvs(mesh.GetUvs(0).begin(), mesh.GetUvs(0).end());
    std::vector<std::uint32_t> indices(mesh.GetIndices().begin(), mesh.GetIndices().end());
    for (int axis = 0; axis < 3; ++axis) {
        for (const float sign : {-1.0F, 1.0F}) {
            Vector3 normal(0.0F);
            normal[axis] = sign;
            // u is an axis at right angles to the normal and v completes the frame, so the corners
            // below span the face. For a normal along x, u has to be y, because x would make the
            // cross product zero.
            const Vector3 u = axis == 0 ? Vector3(0, 1, 0) : Vector3(1, 0, 0);
            const Vector3 v = glm::cross(normal, u);
            // Taken before the four corners are added, so the indices stay right when the mesh
            // already holds other faces or boxes.
            const auto base = static_cast<std::uint32_t>(positions.size());
            for (const Vector2& corner : {Vector2(-1, -1), Vector2(1, -1), Vector2(1, 1), Vector2(-1, 1)}) {
                positions.push_back(centre + normal * 0.5F + u * (corner.x * 0.5F) + v * (corner.y * 0.5F));
                normals.push_back(normal);
                // Maps corner values from -1..1 to texture coordinates in 0..1.
                uvs.push_back((corner + Vector2(1.0F)) * 0.5F);
            }
            std::array<std::uint32_t, 6> quad{base, base + 1, base + 2, base, base + 2, base + 3};
            if (glm::dot(glm::cross(positions[base + 1] - positions[base], positions[base + 2] - positions[base]),
                         normal) < 0.0F) {
                quad = {base, base + 2, base + 1, base, base + 3, base + 2};
            }
            indices.insert(indices.end(), quad.begin(), quad.end());
        }
    }
    mesh.SetPositions(positions);
    mesh.SetNormals(normals);
    if (withUvs) {
        mesh.SetUvs(0, uvs);
    }
    mesh.SetIndices(indices);
}

// Goes through the index list, so it works for shared and unshared vertices alike. The corner is
// 0, 1 or 2, and nothing here checks the range.
Vector3 Corner(const Engine::Mesh& mesh, std::size_t triangle, int corner) {
    return mesh.GetPositions()[mesh.GetIndices()[triangle * 3 + static_cast<std::size_t>(corner)]];
}

/// The enclosed volume, by the faces' outward windings.
float Volume(const Engine::Mesh& mesh) {
    // Sums the signed volumes of the tetrahedra between the origin and each triangle. Faces turned
    // towards the origin count as negative, so the parts outside the mesh cancel out. The sum is
    // independent of where the origin lies only if the surface is closed.
    float volume = 0.0F;
    for (std::size_t t = 0; t < mesh.GetTriangleCount(); ++t) {
        volume += glm::dot(Corner(mesh, t, 0), glm::cross(Corner(mesh, t, 1), Corner(mesh, t, 2))) / 6.0F;
    }
    return volume;
}

/// The sum of the faces' area vectors, which is zero exactly for a closed surface.
Vector3 Opening(const Engine::Mesh& mesh) {
    // On a whole unit box the vectors of opposite faces cancel. A half without its cap would leave
    // a vector as long as the area of the hole.
    Vector3 sum(0.0F);
    for (std::size_t t = 0; t < mesh.GetTriangleCount(); ++t) {
        sum += glm::cross(Corner(mesh, t, 1) - Corner(mesh, t, 0), Corner(mesh, t, 2) - Corner(mesh, t, 0)) * 0.5F;
    }
    return sum;
}

class MeshSlicing : public ::testing::Test {
protected:
    Engine::Testing::TestWorld app;
    Engine::Transform& placement = Engine::CreateObject("Placed").GetTransform();
    Engine::Mesh box;
};

TEST_F(MeshSlicing, ACutGivesTwoClosedHalvesWhoseVolumesAddUpToTheWhole) {
    struct Case {
        std::string name;
        std::vector<Vector3> boxes;
        Plane plane;
        Vector3 position;
        Vector3 rotation;
        Vector3 scale;
        float leftVolume;
    };
    // A point's side is dot(normal, point) + distance. The straight cut keeps x > 0.2 of a box
    // that ends at 0.5, hence 0.3; the two boxes keep y > 0.1, hence 2 * 0.4 = 0.8. A negative
    // leftVolume means that the exact volume is not checked. The two boxes do not touch, so their
    // cut needs two separate caps.
    const std::vector<Case> cases{
        {"straight", {Vector3(0.0F)}, {{1, 0, 0}, -0.2F}, Vector3(0.0F), Vector3(0.0F), Vector3(1.0F), 0.3F},
        {"slanted and placed",
         {Vector3(0.0F)},
         {Engine::Normalize(Vector3(1, 2, 0.5F)), -2.1F},
         {1, 2, 0},
         {10, 30, 0},
         Vector3(2.0F),
         -1.0F},
        {"two boxes, two outlines",
         {Vector3(-1, 0, 0), Vector3(1, 0, 0)},
         {{0, 1, 0}, -0.1F},
         Vector3(0.0F),
         Vector3(0.0F),
         Vector3(1.0F),
         0.8F},
    };
    for (const Case& cut : cases) {
        SCOPED_TRACE(cut.name);
        Engine::Mesh mesh;
        for (const Vector3& centre : cut.boxes) {
            AddBox(mesh, centre);
        }
        // The cases share one placement, so each sets position, rotation and scale anew.
        placement.SetPosition(cut.position);
        placement.SetEulerAngles(cut.rotation);
        placement.SetLocalScale(cut.scale);
        const auto [left, right] = MeshSlicer::SliceMesh(mesh, placement, cut.plane);
        // Measured in the mesh's own space, like the halves, so the scale of 2 in the slanted case
        // does not enter the sum.
        const float whole = Volume(mesh);
        EXPECT_NEAR(Volume(*left) + Volume(*right), whole, 1e-4F);
        EXPECT_LT(glm::length(Opening(*left)), 1e-4F) << "The left half is closed.";
        EXPECT_LT(glm::length(Opening(*right)), 1e-4F) << "The right half is closed.";
        EXPECT_GT(Volume(*left), 0.0F);
        EXPECT_GT(Volume(*right), 0.0F);
        if (cut.leftVolume > 0.0F) {
            EXPECT_NEAR(Volume(*left), cut.leftVolume, 1e-4F);
        }
        for (const auto& half : {left, right}) {
            EXPECT_EQ(half->GetVertexCount(), half->GetTriangleCount() * 3) << "No vertex is shared.";
        }
        for (std::size_t i = 0; i < left->GetVertexCount(); ++i) {
            // The halves are in the mesh's space and the plane is in world space, so each vertex
            // is transformed before its side is taken. The tolerance lets points on the cut fall
            // slightly below 0.
            EXPECT_GE(cut.plane.GetSide(placement.TransformPoint(left->GetPositions()[i])), -1e-4F);
        }
    }
}

TEST_F(MeshSlicing, APlaneThatMissesTheMeshLeavesItWholeOnItsSide) {
    AddBox(box, Vector3(0.0F));
    for (const float distance : {-2.0F, 2.0F}) {
        const auto [left, right] = MeshSlicer::SliceMesh(box, placement, {{0, 1, 0}, distance});
        // The box spans y from -0.5 to 0.5. With distance 2 every corner has a side of at least
        // 1.5 and goes to the left part; with -2 every corner is negative and goes to the right.
        const Engine::Mesh& whole = distance > 0.0F ? *left : *right;
        const Engine::Mesh& empty = distance > 0.0F ? *right : *left;
        EXPECT_EQ(empty.GetVertexCount(), 0U);
        ASSERT_EQ(whole.GetTriangleCount(), box.GetTriangleCount()) << "No cap is made.";
        for (std::size_t t = 0; t < whole.GetTriangleCount(); ++t) {
            for (int c = 0; c < 3; ++c) {
                EXPECT_EQ(Corner(whole, t, c), Corner(box, t, c));
                // The result has its own three vertices for each triangle, so its normals are read
                // directly, while those of the box are reached through its indices. An uncut
                // triangle keeps its vertex normals.
                EXPECT_EQ(whole.GetNormals()[t * 3 + static_cast<std::size_t>(c)],
                          box.GetNormals()[box.GetIndices()[t * 3 + static_cast<std::size_t>(c)]]);
            }
        }
    }
}

/// The triangles of a mesh that have an area: a cut through an open mesh caps it with flat slivers.
std::vector<std::size_t> Solid(const Engine::Mesh& mesh) {
    // The length of the cross product is twice the area, so the limit drops triangles whose
    // corners lie on one line.
    std::vector<std::size_t> solid;
    for (std::size_t t = 0; t < mesh.GetTriangleCount(); ++t) {
        if (glm::length(glm::cross(Corner(mesh, t, 1) - Corner(mesh, t, 0), Corner(mesh, t, 2) - Corner(mesh, t, 0))) >
            1e-6F) {
            solid.push_back(t);
        }
    }
    return solid;
}

TEST_F(MeshSlicing, ACutTriangleBecomesThreeFlatOnesAndACornerOnThePlaneCountsAsNegative) {
    // One triangle, leaning so that its smooth normals differ from its face.
    Engine::Mesh triangle;
    triangle.SetPositions({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    triangle.SetNormals({{0, 0, -1}, {0, 0.6F, -0.8F}, {0.6F, 0, -0.8F}});
    triangle.SetIndices({0, 1, 2});
    // The plane lies at y = 0.5, so the sides are -0.5, 0.5 and -0.5. The lone upper corner gives
    // one triangle, and the four-cornered rest below is split into two.
    const auto [left, right] = MeshSlicer::SliceMesh(triangle, placement, {{0, 1, 0}, -0.5F});
    ASSERT_EQ(Solid(*right).size(), 2U) << "The two corners below share the negative side.";
    ASSERT_EQ(Solid(*left).size(), 1U);
    EXPECT_EQ(Corner(*left, Solid(*left)[0], 1), Vector3(0, 1, 0)) << "The lone corner, in the source's winding.";
    // Pieces of a cut triangle take the normal of its face, here (0, 0, -1), and not the smooth
    // vertex normals that an uncut triangle keeps.
    const Vector3 face = MeshSlicer::ComputeNormal({0, 0, 0}, {0, 1, 0}, {1, 0, 0});
    for (const auto& part : {left, right}) {
        for (const std::size_t t : Solid(*part)) {
            for (std::size_t c = 0; c < 3; ++c) {
                EXPECT_EQ(part->GetNormals()[t * 3 + c], face);
            }
        }
        for (const Vector2& uv : part->GetUvs(0)) {
            EXPECT_EQ(uv, Vector2(0.0F)) << "Without texture coordinates every corner gets (0, 0).";
        }
    }

    // Two corners on the plane and one below: nothing is above.
    Engine::Mesh touching;
    touching.SetPositions({{0, 0, 0}, {0, -1, 0}, {1, 0, 0}});
    touching.SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
    touching.SetIndices({0, 1, 2});
    // The sides are 0, -1 and 0. Since 0 counts as negative, the triangle goes below uncut.
    const auto [above, below] = MeshSlicer::SliceMesh(touching, placement, {{0, 1, 0}, 0.0F});
    EXPECT_EQ(above->GetTriangleCount(), 0U);
    EXPECT_EQ(below->GetTriangleCount(), 1U);
}

TEST_F(MeshSlicing, TheCapTakesTheCoordinateOfItsFirstPointAndCutPointsInterpolateThem) {
    AddBox(box, Vector3(0.0F));
    const auto [left, right] = MeshSlicer::SliceMesh(box, placement, {{1, 0, 0}, 0.0F});
    for (const Vector2& uv : left->GetUvs(0)) {
        EXPECT_GE(uv.x, 0.0F);
        EXPECT_LE(uv.x, 1.0F);
        EXPECT_GE(uv.y, 0.0F);
        EXPECT_LE(uv.y, 1.0F);
    }
    // On the faces along y and z, u runs along x, so the cut at x = 0 meets their edges at a first
    // coordinate of 0.5. The other two pairs cover edges cut along the second coordinate, so the
    // test does not depend on how a face is laid out.
    const auto halves = std::ranges::count(left->GetUvs(0), Vector2(0.5F, 0.0F)) +
                        std::ranges::count(left->GetUvs(0), Vector2(0.5F, 1.0F)) +
                        std::ranges::count(left->GetUvs(0), Vector2(0.0F, 0.5F)) +
                        std::ranges::count(left->GetUvs(0), Vector2(1.0F, 0.5F));
    EXPECT_GT(halves, 0) << "A point half way along an edge takes the coordinate half way.";
}

TEST_F(MeshSlicing, AMeshWithoutANormalPerVertexIsRefusedAndTheNextSliceStartsClean) {
    AddBox(box, Vector3(0.0F));
    Engine::Mesh broken("Broken");
    broken.SetPositions({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    broken.SetIndices({0, 1, 2});
    try {
        MeshSlicer::SliceMesh(broken, placement, {{0, 1, 0}, -0.5F});
        FAIL() << "A mesh without normals must be refused.";
    } catch (const Engine::Error& error) {
        EXPECT_STREQ(error.what(),
                     "The mesh \"Broken\" has 0 normals for 3 vertices: a mesh to slice needs one normal per vertex.");
    }
    // The plane misses the box, so exactly its 12 triangles, two for each of six faces, must come
    // back. Anything left over from the refused mesh would change the counts.
    const auto [left, right] = MeshSlicer::SliceMesh(box, placement, {{0, 1, 0}, 2.0F});
    EXPECT_EQ(left->GetTriangleCount(), 12U);
    EXPECT_EQ(right->GetTriangleCount(), 0U);
}

TEST(MeshSlicerOutlines, SegmentsGroupByTouchingAndMergeAcrossClusters) {
    using Edge = MeshSlicer::Edge;
    const auto edge = [](float a, float b) { return Edge{{a, 0, 0}, {b, 0, 0}, {}, {}}; };
    // 0-1 and 4-5 start two clusters, 1-2 joins the first; 3-4 joins the second, and 2-3 then touches both.
    const auto clusters =
        MeshSlicer::SplitIntersections({edge(0, 1), edge(4, 5), edge(1, 2), edge(3, 4), edge(2, 3), edge(7, 8)});
    // The edge 2-3 makes the two clusters one, with 0-1, 4-5, 1-2, 3-4 and 2-3 in it. 7-8 touches
    // none of them and stays alone.
    ASSERT_EQ(clusters.size(), 2U);
    EXPECT_EQ(clusters[0].edges.size(), 5U);
    EXPECT_EQ(clusters[1].edges.size(), 1U);
    // The centre is the midpoint between the first point and the one farthest from it. (4, 0, 0)
    // and (-4, 0, 0) are both 4 away, and the earlier one gives (2, 0, 0).
    EXPECT_EQ(MeshSlicer::GetCenterPoint({{0, 0, 0}, {4, 0, 0}, {1, 3, 0}, {-4, 0, 0}}), Vector3(2, 0, 0))
        << "The first of equally far points wins.";
    EXPECT_EQ(MeshSlicer::GetCenterPoint({}), Vector3(0.0F));
    // Three points on one line have no face, and the result is a zero vector instead of a division
    // by zero length.
    EXPECT_EQ(MeshSlicer::ComputeNormal({0, 0, 0}, {1, 0, 0}, {2, 0, 0}), Vector3(0.0F));
}

}  // namespace
}  // namespace Kestrova::Vortane::Toolkit
