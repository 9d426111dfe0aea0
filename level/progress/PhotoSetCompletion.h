#pragma once
// "A snap of the level is completed", with where the completion shows on screen: raised by the
// level's snap registry, heard by the progress tracker and the coin reward. Without a snap
// registry it is never raised.
#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "level/records/PhotoSetData.h"

namespace Project::SavingSystem {

class PhotoSetCompletion {
public:
    static Engine::Event<const PhotoSetData&, Engine::Vec2>& onPhotoSetCompleted() {
        static Engine::Event<const PhotoSetData&, Engine::Vec2> event;
        return event;
    }
};

}  // namespace Project::SavingSystem
