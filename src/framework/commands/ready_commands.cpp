/*
 * Suspends the chain on a zero-second wait, keeping no state.
 */
#include "framework/commands/ready_commands.h"

namespace Kestrova::Vortane::Framework {

Engine::Task<> WaitFrameCommand::Execute() {
    co_await Engine::Seconds(0);
}

}  // namespace Kestrova::Vortane::Framework
