/*
 * Runs the step, then waits for Unlock only if Run locked.
 */
#include "framework/commands/command.h"

namespace Kestrova::Vortane::Framework {

Engine::Task<> LockableCommand::Execute() {
    Run();
    if (locked) {
        co_await release.GetTask();
    }
}

}  // namespace Kestrova::Vortane::Framework
