#pragma once
// Keeps a screen-space UI element over a point of the world (a marker over a character): the
// element sits at the screen point where the main camera sees the point.
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"

namespace Quellis::Utils::WorldSpaceUI {

class ScreenUIFollowsWorldSpacePoint : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> target;
    Engine::Ref<Engine::GameObject> demoTarget;  // followed instead in demo builds, when set
    bool autoUpdate = false;
    Engine::Ref<Engine::Camera> cachecCamera;

    void Awake() override;
    void Update() override;

    void SetToWorldPosition(Engine::Vec3 worldPosition);
};

}  // namespace Quellis::Utils::WorldSpaceUI
