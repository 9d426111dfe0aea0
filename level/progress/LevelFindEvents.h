#pragma once
// The finds a level's registries announce, heard by the progress tracker and the coin reward:
// a hidden object found (once per instance), a snap completed (with where the completion is
// shown on screen), a fairy found. The hidden-object registry also answers, for the progress
// record, the finds of each of its definitions in registration order.
//
// The registries raise these events and install the answer while they live; without a
// registry nothing is raised and the answer is "no registry".
#include <functional>
#include <optional>
#include <vector>

#include "core/saving/LevelProgressHiddenObjectsFoundData.h"
#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "level/records/PhotoSetData.h"

namespace Game {
class Entity;
}

namespace Project::SavingSystem {

class LevelFindEvents {
public:
    // Per definition, in registration order: its id, every found instance (restored and new)
    // and whether all required instances are found.
    using HiddenObjectsRecord = std::function<std::vector<LevelProgressHiddenObjectsFoundData>()>;

    static Engine::Event<Game::Entity*>& onFoundEntityInstance();
    static Engine::Event<const PhotoSetData&, Engine::Vec2>& onPhotoSetCompleted();
    static Engine::Event<Game::Entity*>& onFairyFound();

    // An empty record removes the installed one.
    static void SetHiddenObjectsRecord(HiddenObjectsRecord record);
    // None while no hidden-object registry is installed.
    static std::optional<std::vector<LevelProgressHiddenObjectsFoundData>> CurrentHiddenObjectsRecord();

private:
    static HiddenObjectsRecord& record();
};

}  // namespace Project::SavingSystem
