#pragma once
// A sound-effect id as a data asset (assets/data/AudioId/<Id>.json), so scene components can
// name their sound by reference.
#include <string>

#include "engine/base/Reflect.h"

namespace Game::Audio {

struct AudioId {
    static constexpr const char* kAssetKind = "AudioId";

    std::string id;

    const std::string& Id() const { return id; }

    ENGINE_FIELDS(AudioId, id)
};

}  // namespace Game::Audio
