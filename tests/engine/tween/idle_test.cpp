/*
 * Replaces the global allocation operators with counting ones and checks that frames without
 * running tweens allocate nothing. Counting is switched on just around the measured frames, so
 * setup and test reporting stay out of the total.
 */
#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/tween/tween.h"
#include "tween_fixture.h"

namespace {

/// Allocations on any thread while counting is on.
std::atomic<bool> counting = false;
std::atomic<int> allocations = 0;

}  // namespace

void* operator new(std::size_t size) {
    if (counting) {
        ++allocations;
    }
    // malloc may return null for a size of zero, which would look like exhausted memory, so at
    // least one byte is requested.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t /*size*/) noexcept {
    std::free(memory);
}

namespace Engine {
namespace {

using IdleTweens = Testing::TweenTest;

TEST_F(IdleTweens, AFrameWithoutRunningTweensAllocatesNothing) {
    Transform& moved = NewTransform();
    for (int i = 0; i < 3; ++i) {
        Tween::MoveX(moved, 1.0F, 0.05F).OnComplete([] {});
    }
    // The tweens last 0.05 s, so all have finished before the measurement.
    app.RunFor(0.1);
    ASSERT_EQ(tweens.CountAlive(), 0U);

    counting = true;
    app.Frames(10);
    counting = false;
    EXPECT_EQ(allocations, 0);
}

}  // namespace
}  // namespace Engine
