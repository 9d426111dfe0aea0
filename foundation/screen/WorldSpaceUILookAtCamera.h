#pragma once
// Keeps a world-space UI element facing the screen: after everything has moved for the
// frame, it takes the main camera's rotation.
#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/render/Camera.h"

namespace Quellis::Utils::WorldSpaceUI {

class WorldSpaceUILookAtCamera : public Engine::Component {
public:
    Engine::Ref<Engine::Camera> cachedCamera;

    void Start() override;
    void LateUpdate() override;

    void LookAtCamera();
};

}  // namespace Quellis::Utils::WorldSpaceUI
