// Cutting a prop's mesh in two, against copying its triangles into two unshared meshes by side without cutting: what
// the cut points, the outlines and the caps add. Each run reports a hash of the halves, and a run whose hash differs
// from the first one's fails.

#include <cstring>
#include <optional>

#include <benchmark/benchmark.h>

#include "engine/render/mesh_builder.h"
#include "engine/scene/world.h"
#include "toolkit/slicing/mesh_slicer.h"

namespace {

using Engine::Vector3;
using Kestrova::Vortane::Toolkit::MeshSlicer;
using Kestrova::Vortane::Toolkit::Plane;

const Plane cut{Engine::Normalize(Vector3(1.0F, 0.3F, 0.2F)), -0.05F};

std::uint64_t Hash(const Engine::Mesh& mesh, std::uint64_t hash) {
    for (const Vector3& position : mesh.GetPositions()) {
        for (int axis = 0; axis < 3; ++axis) {
            std::uint32_t bits = 0;
            std::memcpy(&bits, &position[axis], sizeof(bits));
            hash = (hash ^ bits) * 1099511628211ULL;
        }
    }
    return hash;
}

void SliceMesh(benchmark::State& state) {
    Engine::World world;
    const Engine::Transform& placement = world.CreateObject("Prop").GetTransform();
    const std::shared_ptr<Engine::Mesh> prop =
        Engine::MeshBuilder::RoundedBox(Vector3(1.0F), 0.2F, static_cast<int>(state.range(0)));
    std::optional<std::uint64_t> first;
    std::size_t triangles = 0;
    for (auto _ : state) {
        const auto [left, right] = MeshSlicer::SliceMesh(*prop, placement, cut);
        const std::uint64_t hash = Hash(*right, Hash(*left, 14695981039346656037ULL));
        if (first && *first != hash) {
            state.SkipWithError("Two slices of the same mesh differ.");
        }
        first = hash;
        triangles = left->GetTriangleCount() + right->GetTriangleCount();
    }
    state.counters["sourceTriangles"] = static_cast<double>(prop->GetTriangleCount());
    state.counters["halvesTriangles"] = static_cast<double>(triangles);
    state.counters["hash"] = static_cast<double>(*first % 1000000);
}
BENCHMARK(SliceMesh)->Arg(4)->Arg(12)->Unit(benchmark::kMicrosecond);

/// The baseline: each triangle copied whole, three vertices of its own, to the side of its first corner.
void SortTrianglesBySide(benchmark::State& state) {
    const std::shared_ptr<Engine::Mesh> prop =
        Engine::MeshBuilder::RoundedBox(Vector3(1.0F), 0.2F, static_cast<int>(state.range(0)));
    const auto positions = prop->GetPositions();
    const auto normals = prop->GetNormals();
    const auto indices = prop->GetIndices();
    for (auto _ : state) {
        std::vector<Vector3> sides[2][2];
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            const int side = cut.GetSide(positions[indices[i]]) > 0.0F ? 0 : 1;
            for (std::size_t c = 0; c < 3; ++c) {
                sides[side][0].push_back(positions[indices[i + c]]);
                sides[side][1].push_back(normals[indices[i + c]]);
            }
        }
        Engine::Mesh left;
        left.SetPositions(std::move(sides[0][0]));
        left.SetNormals(std::move(sides[0][1]));
        Engine::Mesh right;
        right.SetPositions(std::move(sides[1][0]));
        right.SetNormals(std::move(sides[1][1]));
        benchmark::DoNotOptimize(left.GetVertexCount() + right.GetVertexCount());
    }
}
BENCHMARK(SortTrianglesBySide)->Arg(4)->Arg(12)->Unit(benchmark::kMicrosecond);

}  // namespace
