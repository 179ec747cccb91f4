#pragma once

#include <gtest/gtest.h>

#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/scene/layers.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "support/log_capture.h"
#include "support/test_world.h"
#include "toolkit/locators/locator_result.h"

namespace Kestrova::Vortane::Toolkit {

/// What the searches look for.
class Target final : public Engine::Component {};

/// A world with real physics at 60 frames a second, a searcher at the origin looking along +z, and targets of
/// spheres on the way. One frame has run, so that the searches start in a frame of normal length.
class LocatorTest : public ::testing::Test {
protected:
    static constexpr double frame = Engine::Testing::TestWorld::frameSeconds;

    LocatorTest() { app.Frames(); }

    /// A target whose sphere of radius 0.5 has its near surface `distance` ahead of the searcher.
    Target& TargetAhead(std::string name, float distance) {
        Engine::Object& object = Engine::CreateObject(std::move(name));
        object.GetTransform().SetPosition({0.0F, 0.0F, distance + 0.5F});
        object.AddComponent<Engine::SphereCollider>();
        return object.AddComponent<Target>();
    }

    /// Records the game time at which each result was reported, by the target's name.
    LocatedCallback<Target> Record() {
        return [this](const LocatorResult<Target>& located) {
            reports.emplace_back(located.result->GetObject().GetName(), app.GetClock().GetTime() - start);
        };
    }
    /// Seconds of game time after the search began at which `name` was reported, or -1.
    double ReportedAt(std::string_view name) const {
        for (const auto& [reported, seconds] : reports) {
            if (reported == name) {
                return seconds;
            }
        }
        return -1.0;
    }
    void MarkStart() {
        start = app.GetClock().GetTime();
        reports.clear();
    }

    const Engine::Testing::LogCapture log;
    Engine::Layers layers{{"Default"}};
    Engine::Testing::TestWorld app;
    Engine::Physics physics{app.loop};
    Engine::Object& searcher = Engine::CreateObject("Searcher");
    std::vector<std::pair<std::string, double>> reports;
    double start = 0.0;
};

}  // namespace Kestrova::Vortane::Toolkit
