#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "support/test_world.h"

namespace Engine {
namespace {

/// A system that holds its point for a while shows up in that point's phase, whichever point it is.
TEST(FramePhases, EachPointsWorkIsTimedInItsOwnPhase) {
    const struct {
        FramePoint point;
        FramePhase phase;
    } cases[] = {
        {FramePoint::Input, FramePhase::Input},          {FramePoint::PhysicsSimulate, FramePhase::Physics},
        {FramePoint::Update, FramePhase::UpdateSystems}, {FramePoint::LateUpdate, FramePhase::LateUpdate},
        {FramePoint::Render, FramePhase::Render},
    };
    Testing::TestWorld test;
    for (const auto& held : cases) {
        test.loop.Add(held.point, [] { std::this_thread::sleep_for(std::chrono::milliseconds(3)); });
    }
    // A frame of 1/60 s steps the physics once from the second frame on.
    test.Frames(2);
    const FramePhaseTimes& times = test.loop.GetLastPhaseTimes();
    for (const auto& held : cases) {
        EXPECT_GE(times[static_cast<std::size_t>(held.phase)], 3.0) << GetFramePhaseName(held.phase);
    }
}

}  // namespace
}  // namespace Engine
