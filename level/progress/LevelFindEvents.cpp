/*
 * Keeps the find events and the installed hidden-object callback in function-local statics, built
 * on first use and shared by every caller.
 */
#include "level/progress/LevelFindEvents.h"

namespace Project::SavingSystem {

Engine::Event<Game::Entity*>& LevelFindEvents::onFoundEntityInstance() {
    static Engine::Event<Game::Entity*> event;
    return event;
}

Engine::Event<const PhotoSetData&, Engine::Vec2>& LevelFindEvents::onPhotoSetCompleted() {
    static Engine::Event<const PhotoSetData&, Engine::Vec2> event;
    return event;
}

Engine::Event<Game::Entity*>& LevelFindEvents::onFairyFound() {
    static Engine::Event<Game::Entity*> event;
    return event;
}

LevelFindEvents::HiddenObjectsRecord& LevelFindEvents::record() {
    static HiddenObjectsRecord installed;
    return installed;
}

void LevelFindEvents::SetHiddenObjectsRecord(HiddenObjectsRecord value) { record() = std::move(value); }

std::optional<std::vector<LevelProgressHiddenObjectsFoundData>> LevelFindEvents::CurrentHiddenObjectsRecord() {
    // Calling an empty std::function would throw. An installed callback runs anew on each request
    // and may return an empty list, which differs from nullopt.
    if (!record()) return std::nullopt;
    return record()();
}

}  // namespace Project::SavingSystem
