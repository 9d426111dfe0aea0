/*
 * Forwards a save request to the manager instance, passing true to bypass the throttle, and logs
 * an error when none exists.
 */
#include "core/saving/SimpleSaveExecution.h"

#include "core/saving/SaveProgressManager.h"
#include "engine/base/Log.h"

namespace Project::SavingSystem {

void SimpleSaveExecution::Save() {
    if (SaveProgressManager* manager = SaveProgressManager::Instance()) {
        manager->Save(true);
    } else {
        Engine::Log::Error("Save button pressed, but there is no save manager", GetName());
    }
}

}  // namespace Project::SavingSystem
