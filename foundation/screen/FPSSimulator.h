#pragma once
// Test builds: runs the game at a chosen frame rate while enabled (vertical sync off, the
// application's target rate set), and puts vertical sync and 60 fps back when disabled.
#include "engine/object/Component.h"

namespace Quellis::Utils::FPS {

class FPSSimulator : public Engine::Component {
public:
    static constexpr int kNormalFrameRate = 60;

    int targetFrameRate = 60;
    int normalVSyncCount = 0;  // the vertical-sync count found when enabled

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Quellis::Utils::FPS
