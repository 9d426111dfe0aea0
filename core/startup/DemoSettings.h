/*
 * Holds the demo switches as a plain record with readers over its public fields.
 * Global::DemoSettings hands out the loaded asset, or a record with these defaults when there is
 * none.
 */
#pragma once
// Demo-build switches, a data asset ("DemoSettings/<name>.json"); all off in a full build.
#include "engine/base/Reflect.h"

namespace Game {

struct DemoSettings {
    static constexpr const char* kAssetKind = "DemoSettings";

    bool isEnabled = false;
    bool isSaveSystemEnabled = false;
    bool saveSessionData = false;
    bool blockOnlineMode = false;

    bool IsEnabled() const { return isEnabled; }
    bool IsSaveSystemEnabled() const { return isSaveSystemEnabled; }
    bool SaveSessionData() const { return saveSessionData; }
    bool BlockOnlineMode() const { return blockOnlineMode; }
    // Changes the record for later readers; an object that tested it in Awake, such as
    // ObjectStateOnDemo, keeps its state.
    void SetEnabled(bool enabled) { isEnabled = enabled; }

    // A new switch belongs in this list too, or reflection does not know it.
    ENGINE_FIELDS(DemoSettings, isEnabled, isSaveSystemEnabled, saveSessionData, blockOnlineMode)
};

}  // namespace Game
