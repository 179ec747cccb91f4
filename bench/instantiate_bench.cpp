/*
 * Times how long the engine takes to clone a sixty-object template, and beside it a hand-written
 * deep copy of a plain tree of the same shape. Both trees are built once, before the timed loop.
 * The plain copy takes two passes that share a map: CopyPlain duplicates the nodes and records
 * which copy belongs to which original, then Remap turns the anchors from the old tree to the new
 * one. The engine's run also fails if the JSON parse counter moves while it clones.
 */
#include <chrono>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/counters.h"
#include "engine/async/scheduler.h"
#include "engine/scene/component.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"

namespace {

// With four children each, 1 + 4 + 16 = 21 objects fill the root and two levels; the other 39 lie
// in the third, which has room for 64.
constexpr int templateSize = 60;
/// Children per object: a template four wide and three deep.
constexpr int branching = 4;

/// A part of a model with the kinds of fields that templates hold, one of them a reference into the template.
class Part final : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder<Part>& type) {
        type.Field("mass", &Part::mass)
            .Field("offset", &Part::offset)
            .Field("label", &Part::label)
            .Field("weights", &Part::weights)
            .Field("anchor", &Part::anchor);
    }

    float mass = 1.0F;
    Engine::Vector3 offset{0.0F};
    std::string label;
    std::vector<float> weights;
    Engine::Ref<Engine::Object> anchor;
};

/// The same data as plain C++: the baseline.
struct PlainPart {
    std::string name;
    float mass = 1.0F;
    Engine::Vector3 offset{0.0F};
    std::string label;
    std::vector<float> weights;
    // Points into the same tree without owning; ownership runs through children alone.
    const PlainPart* anchor = nullptr;
    std::vector<std::unique_ptr<PlainPart>> children;
};

std::unique_ptr<PlainPart> CopyPlain(const PlainPart& original,
                                     std::unordered_map<const PlainPart*, PlainPart*>& copies) {
    // The children start empty because unique_ptr cannot be copied; the recursion below fills
    // them. The anchor still points into the original tree until Remap has run.
    auto copy = std::make_unique<PlainPart>(PlainPart{
        original.name, original.mass, original.offset, original.label, original.weights, original.anchor, {}});
    copies[&original] = copy.get();
    for (const auto& child : original.children) {
        copy->children.push_back(CopyPlain(*child, copies));
    }
    return copy;
}

// Needs the finished map, since an anchor may lead to a node copied later: part 5 hangs under part
// 1 but is anchored to part 2. An anchor outside the copied tree makes at() throw.
void Remap(PlainPart& part, const std::unordered_map<const PlainPart*, PlainPart*>& copies) {
    if (part.anchor != nullptr) {
        part.anchor = copies.at(part.anchor);
    }
    for (const auto& child : part.children) {
        Remap(*child, copies);
    }
}

void InstantiateTemplate(benchmark::State& state) {
    Engine::Scheduler scheduler;
    Engine::World world;
    const std::unique_ptr<Engine::Object> prototype = world.CreateTemplateObject("Model");
    std::vector<Engine::Object*> objects{prototype.get()};
    for (int i = 1; i < templateSize; ++i) {
        objects.push_back(&world.CreateObject("Part" + std::to_string(i), objects[(i - 1) / branching]));
    }
    for (std::size_t i = 0; i < objects.size(); ++i) {
        Part& part = objects[i]->AddComponent<Part>();
        part.mass = static_cast<float>(i);
        part.offset = {1.0F, 2.0F, static_cast<float>(i)};
        part.label = "part number " + std::to_string(i);
        part.weights = {0.1F, 0.2F, 0.3F, 0.4F};
        // Object 0 refers to itself and object 59 to object 29, so every reference stays inside
        // the template.
        part.anchor = Engine::Ref<Engine::Object>(objects[i / 2]);
    }

    const std::uint64_t parsesBefore = Bench::CountJsonParses();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Engine::Object& instance = world.Instantiate(*prototype);
        const auto end = std::chrono::steady_clock::now();
        // Destroying the instance is left out of the time, but happens in each iteration so that
        // the world does not grow.
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        world.DestroyImmediate(instance);
    }
    const std::uint64_t parsed = Bench::CountJsonParses() - parsesBefore;
    state.counters["jsonParsed"] = static_cast<double>(parsed);
    if (parsed != 0) {
        state.SkipWithError("JSON was parsed while instantiating: cloning must copy the described fields directly.");
    }
}
BENCHMARK(InstantiateTemplate)->UseManualTime()->Unit(benchmark::kMicrosecond);

void CopyPlainTree(benchmark::State& state) {
    const auto root = std::make_unique<PlainPart>();
    std::vector<PlainPart*> parts{root.get()};
    for (int i = 1; i < templateSize; ++i) {
        PlainPart& parent = *parts[(i - 1) / branching];
        parts.push_back(parent.children.emplace_back(std::make_unique<PlainPart>()).get());
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        parts[i]->name = "Part" + std::to_string(i);
        parts[i]->mass = static_cast<float>(i);
        parts[i]->label = "part number " + std::to_string(i);
        parts[i]->weights = {0.1F, 0.2F, 0.3F, 0.4F};
        parts[i]->anchor = parts[i / 2];
    }
    for (auto _ : state) {
        std::unordered_map<const PlainPart*, PlainPart*> copies;
        std::unique_ptr<PlainPart> copy = CopyPlain(*root, copies);
        Remap(*copy, copies);
        benchmark::DoNotOptimize(copy.get());
    }
}
BENCHMARK(CopyPlainTree)->Unit(benchmark::kMicrosecond);

}  // namespace
