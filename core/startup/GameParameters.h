/*
 * Gathers the game's numeric limits in one record with a reader for each. Global::Parameters hands
 * out the loaded asset, or a record with these defaults when there is none.
 */
#pragma once
// Limits of the game, a data asset ("GameParameters/<name>.json").
#include <cstdint>

#include "engine/base/Reflect.h"

namespace Game {

struct GameParameters {
    static constexpr const char* kAssetKind = "GameParameters";

    // Nothing in this record enforces a limit; the code that counts has to compare against it.
    std::int32_t maxAmountOfEntities = 650;
    std::int32_t maxAmountOfLocalLevels = 80;
    std::int32_t maxAmountOfUploadedLevels = 30;
    // The two minimums are separate numbers; whether hidden objects also count towards the other
    // is up to the code that checks them.
    std::int32_t minAmountOfHiddenObjectsToUploadToOnline = 1;
    std::int32_t minAmountOfObjectsToUploadToOnline = 5;

    std::int32_t MaxAmountOfEntities() const { return maxAmountOfEntities; }
    std::int32_t MaxAmountOfLocalLevels() const { return maxAmountOfLocalLevels; }
    std::int32_t MaxAmountOfUploadedLevels() const { return maxAmountOfUploadedLevels; }
    std::int32_t MinAmountOfHiddenObjectsToUploadToOnline() const { return minAmountOfHiddenObjectsToUploadToOnline; }
    std::int32_t MinAmountOfObjectsToUploadToOnline() const { return minAmountOfObjectsToUploadToOnline; }

    // Keep this list in step with the fields above, since reflection goes by it.
    ENGINE_FIELDS(GameParameters, maxAmountOfEntities, maxAmountOfLocalLevels, maxAmountOfUploadedLevels,
                  minAmountOfHiddenObjectsToUploadToOnline, minAmountOfObjectsToUploadToOnline)
};

}  // namespace Game
