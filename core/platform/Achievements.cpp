/*
 * Passes achievement calls on to the current handler under the member's name. Calls that carry an
 * id go through HandlerFor first, and when it gives null they do nothing, or answer false.
 */
#include "core/platform/Achievements.h"

#include <string>

#include "engine/base/Log.h"

namespace Game {

// The none check comes first and is silent, since none has a name and would pass the next test.
// The pointer still belongs to handler, so use it at once and don't keep it.
IAchievementsHandler* Achievements::HandlerFor(Achievement id) {
    if (id == Achievement::none) return nullptr;
    if (AchievementName(id).empty()) {
        Engine::Log::Error("Achievement value " + std::to_string(static_cast<int>(id)) + " is not in the list");
        return nullptr;
    }
    if (!handler) Engine::Log::Error("No achievements handler is set: the report is lost");
    return handler.get();
}

void Achievements::Unlock(Achievement id) {
    if (IAchievementsHandler* h = HandlerFor(id)) h->Unlock(std::string(AchievementName(id)));
}

bool Achievements::IsUnlock(Achievement id) {
    IAchievementsHandler* h = HandlerFor(id);
    return h && h->IsUnlocked(std::string(AchievementName(id)));
}

// Has no id to check, so it skips HandlerFor and stays silent without a handler.
void Achievements::ResetALl() {
    if (handler) handler->ResetAll();
}

void Achievements::DoProgress(Achievement id, int value) {
    if (IAchievementsHandler* h = HandlerFor(id)) h->DoProgress(std::string(AchievementName(id)), value);
}

void Achievements::DoProgress(Achievement id, float value) {
    if (IAchievementsHandler* h = HandlerFor(id)) h->DoProgress(std::string(AchievementName(id)), value);
}

}  // namespace Game
