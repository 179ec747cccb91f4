#pragma once

#include <functional>

#include "engine/async/routine.h"
#include "engine/scene/component.h"

namespace Kestrova::Vortane::Game {

/// Counts `seconds` of game time down once a frame, at the end of each frame, and then calls `onEnd`. The first step
/// runs inside the call, and the frame of the call is counted twice; 0 or less calls `onEnd` before the call returns.
/// It belongs to `owner`, and ends with it quietly, also when the owner's object is hidden.
Engine::Routine CountDownEachFrame(Engine::Component& owner, float seconds, std::function<void()> onEnd);

/// Waits `seconds` of game time and then calls `onEnd`; never inside the call, and 0 or less at the next frame.
Engine::Routine CountDownTimed(Engine::Component& owner, float seconds, std::function<void()> onEnd);

}  // namespace Kestrova::Vortane::Game
