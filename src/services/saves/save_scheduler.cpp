/*
 * Keeps the list of reasons that block saving and turns a pending request into at most one write
 * per check. The block is tested when the save is due, not when it is requested.
 */
#include "services/saves/save_scheduler.h"

#include <algorithm>

#include "engine/core/log.h"

namespace Kestrova::Vortane::Services {

void SaveContext::ApplyBehaviour(SaveBehaviour behaviour, SaveBlockingContext context) {
    switch (behaviour) {
        case SaveBehaviour::SaveEnabled:
            // Only the first match goes, so blocks count: after two SaveDisabled calls for
            // Reloading, one SaveEnabled leaves saving blocked.
            if (const auto found = std::ranges::find(saveBlockers, context); found != saveBlockers.end()) {
                saveBlockers.erase(found);
            } else {
                Engine::Log::Error("trying to remove {0} blocking context when it wasn't blocking!", context);
            }
            break;
        case SaveBehaviour::SaveDisabled:
            saveBlockers.push_back(context);
            break;
    }
}

void SaveScheduler::CheckForSave() {
    if (frameSaveRequested) {
        // Cleared before saving, so that a request made while the save is being built stays set
        // for the next check.
        frameSaveRequested = false;
        PerformSave();
    }
}

void SaveScheduler::PerformSave() {
    if (saveContext->IsBlocked()) {
        std::vector<std::string> names;
        for (const SaveBlockingContext context : saveContext->GetSaveBlockers()) {
            names.emplace_back(Engine::EnumName(context));
        }
        Engine::Log::Warning("Save was not performed - {0}", Engine::Join(names, ","));
        return;
    }
    saveWorker->Write(saver->CreateSave());
}

}  // namespace Kestrova::Vortane::Services
