/*
 * Prints the figures of one benchmark run as a table, mostly as ratios to baselines measured in
 * the same run, with the target beside them. Each figure is looked up by the exact name of its
 * benchmark and travels as an optional: whatever didn't run passes through the division as nothing
 * and ends as a "not run" line, so a partial run still prints the whole table. Times come in as
 * seconds and are multiplied by 1000 for the lines in ms, while counters are printed as they were
 * stored.
 */
#include "bench/results.h"

#include <cstdio>
#include <optional>

#include <fmt/format.h>

namespace Bench {
namespace {

// The name has to match in full, with arguments and suffixes such as /manual_time or
// /iterations:3. A benchmark that is renamed or registered differently isn't reported as an error;
// its line just turns to "not run".
std::optional<double> Find(const Results& results, const std::string& name) {
    const auto found = results.seconds.find(name);
    return found == results.seconds.end() ? std::nullopt : std::optional(found->second);
}

std::optional<double> FindCounter(const Results& results, const std::string& name, const std::string& counter) {
    const auto found = results.counters.find(name);
    // Both levels are checked first, the benchmark and then its counter, so that the at() below
    // can't throw.
    if (found == results.counters.end() || !found->second.contains(counter)) {
        return std::nullopt;
    }
    return found->second.at(counter);
}

void Line(std::string_view what, std::optional<double> figure, std::string_view unit, std::string_view target) {
    if (figure) {
        fmt::print("  {:<68} {:>9.3f} {:<3} {}\n", what, *figure, unit, target);
    } else {
        // The same column widths as above keep the targets aligned; the unit is left blank, as
        // there is no figure for it to belong to.
        fmt::print("  {:<68} {:>9} {:<3} {}\n", what, "not run", "", target);
    }
}

// Nothing comes out if either side is missing or the divisor isn't above zero, so an empty
// baseline shows as "not run" and not as infinity.
std::optional<double> Ratio(std::optional<double> a, std::optional<double> b) {
    return a && b && *b > 0.0 ? std::optional(*a / *b) : std::nullopt;
}

}  // namespace

void PrintRatios(const Results& results) {
    fmt::print("\nAgainst the baselines of this run:\n");
    Line("updating 10,000 components / 10,000 virtual calls",
         Ratio(Find(results, "UpdateComponents/10000"), Find(results, "VirtualCalls/10000")), "x", "target: at most 2");
    Line("a frame with 10,000 components without update / empty frame",
         Ratio(Find(results, "FrameWithIdleComponents/10000"), Find(results, "EmptyFrame")), "x",
         "target: about 1, nothing per component");

    // Per object at each size, against the same at 1000; the plain loop shows what the memory alone adds.
    for (const int count : {10000, 100000}) {
        // Divides the time per object at this size by the time per object at 1000. If 1000 objects
        // take 0.1 ms and 10,000 take 1.2 ms, that is 0.1 and 0.12 microseconds each, a growth of
        // 1.2. Either size missing leaves no result.
        const auto growth = [&](std::string_view benchmark) {
            const auto perObject = [&](int objects) {
                return Ratio(Find(results, fmt::format("{}/{}", benchmark, objects)),
                             std::optional(static_cast<double>(objects)));
            };
            return Ratio(perObject(count), perObject(1000));
        };
        Line(fmt::format("frame cost per object, {} objects / 1000 objects", count), growth("FrameCost"), "x",
             "linear growth: about 1");
        Line("  the same for plain virtual calls", growth("VirtualCalls"), "x", "");
        Line("  the same for plain virtual calls spread over as much memory", growth("SpreadVirtualCalls"), "x", "");
    }
    // A measured 0 is a figure like any other and prints as 0.000; only a missing counter prints
    // "not run".
    Line("allocations in an idle frame", FindCounter(results, "IdleFrameAllocations", "allocationsPerFrame"), "",
         "target: 0");

    // Kept for two lines: its own time in ms and, further down, the ratio to copying a plain tree.
    const std::optional<double> instantiate = Find(results, "InstantiateTemplate/manual_time");
    Line("instantiating a 60-object template", instantiate ? std::optional(*instantiate * 1000.0) : std::nullopt, "ms",
         "target: under 0.2 ms");
    Line("JSON files parsed while instantiating", FindCounter(results, "InstantiateTemplate/manual_time", "jsonParsed"),
         "", "target: 0");
    Line("instantiating the template / copying a plain tree of the same data",
         Ratio(instantiate, Find(results, "CopyPlainTree")), "x", "for scale");

    // A frame of 540 by 960 with 150 draws, 60,000 triangles and 12 skinned meshes, against bare GL on the same scene.
    for (const auto& [arg, what] : {std::pair{"0", "plain"}, std::pair{"1", "with shadows and 4x multisampling"}}) {
        // The argument is part of the name, so "0" finds the plain runs and "1" those with shadows
        // and multisampling.
        const std::optional<double> engine = Find(results, fmt::format("RenderFrame/{}/manual_time", arg));
        const std::optional<double> bare = Find(results, fmt::format("BareGlFrame/{}/manual_time", arg));
        Line(fmt::format("a frame {} / bare GL", what), Ratio(engine, bare), "x", "target: at most 1.5");
        Line(fmt::format("  the frame {}", what), engine ? std::optional(*engine * 1000.0) : std::nullopt, "ms", "");
        Line(fmt::format("  bare GL {}", what), bare ? std::optional(*bare * 1000.0) : std::nullopt, "ms", "");
    }

    // A physics step of 10 ragdolls and 300 fracture pieces, against the bare simulation library on the same scene.
    for (const auto& [steps, what] : {std::pair{"100", "the first 2 s"}, std::pair{"500", "10 s, to rest"}}) {
        // Kept as a string because the counter ownMs is filed under the same name as the time.
        const std::string engineName = fmt::format("PhysicsStep/{}/iterations:3/manual_time", steps);
        const std::optional<double> engine = Find(results, engineName);
        const std::optional<double> bare =
            Find(results, fmt::format("BarePhysicsStep/{}/iterations:3/manual_time", steps));
        Line(fmt::format("a physics step over {} / bare", what), Ratio(engine, bare), "x", "target: at most 1.25");
        Line("  the engine's step", engine ? std::optional(*engine * 1000.0) : std::nullopt, "ms", "");
        // Already in milliseconds, so it isn't multiplied as the times around it are.
        Line("  of which the engine's own work", FindCounter(results, engineName, "ownMs"), "ms", "");
        Line("  the bare step", bare ? std::optional(*bare * 1000.0) : std::nullopt, "ms", "");
    }
    // A prop's mesh cut in two, against sorting its triangles by side without cutting them.
    for (const auto& [arg, what] : {std::pair{"4", "a rounded box of 972 triangles"},
                                    std::pair{"12", "a rounded box of about 7,500 triangles"}}) {
        // No /manual_time here: the slicing benchmarks are registered without manual time, so
        // their names end with the argument.
        const std::optional<double> slice = Find(results, fmt::format("SliceMesh/{}", arg));
        Line(fmt::format("slicing {} / sorting it by side", what),
             Ratio(slice, Find(results, fmt::format("SortTrianglesBySide/{}", arg))), "x", "for scale");
        Line("  the slice", slice ? std::optional(*slice * 1000.0) : std::nullopt, "ms", "");
    }
    std::fflush(stdout);

    // A second of 60 frames with twelve receivers under the fire of eight launchers, against the same second idle.
    const std::optional<double> underFire = Find(results, "MissilesUnderFire");
    const std::optional<double> idle = Find(results, "ReceiversWithoutFire");
    // Each time covers 60 frames, hence the division. With 0.09 s under fire and 0.06 s idle, the
    // missiles cost 0.03 * 1000 / 60 = 0.5 ms a frame. Both runs are needed, and noise can push a
    // small difference below zero.
    Line("a frame of missiles under constant fire, less the same frame without",
         underFire && idle ? std::optional((*underFire - *idle) * 1000.0 / 60.0) : std::nullopt, "ms",
         "for scale: the whole simulation has 1 ms");

    // The arena's twelve enemies under the player's fire, a tap every eight frames, against the same frames untouched.
    const std::string arena = "ArenaUnderFire/iterations:3";
    // The median and the percentile come from counters of the benchmark; the ratio below uses its
    // mean time instead.
    Line("a frame of the arena under fire, at the median", FindCounter(results, arena, "medianMs"), "ms",
         "target: at most 1 ms");
    Line("  at the 99th percentile", FindCounter(results, arena, "p99Ms"), "ms", "target: at most 4 ms");
    Line("the arena's frames under fire / the same frames without",
         Ratio(Find(results, arena), Find(results, "ArenaWithoutFire/iterations:3")), "x", "for scale");
}

}  // namespace Bench
