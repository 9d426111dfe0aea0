#pragma once
// The day clock of a scene as data ("data/DayCycleTimeSettings/<scene kind>.json").
#include "engine/base/Reflect.h"

namespace Game {

struct DayCycleTimeSettings {
    static constexpr const char* kAssetKind = "DayCycleTimeSettings";

    float dayDurationInSeconds = 600;
    float speed = 1;
    float startTime = 0.35f;

    ENGINE_FIELDS(DayCycleTimeSettings, dayDurationInSeconds, speed, startTime)
};

}  // namespace Game
