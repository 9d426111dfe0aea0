#pragma once
// Keeps its object on the main camera's position, after the camera has moved for the frame.
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace Game::Scripts::Utils {

class FollowCamera : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> target;  // the main camera's object, found when created
    bool blockZ = false;

    void Awake() override;
    void LateUpdate() override;

    void Refresh(Engine::Vec3 position);
};

}  // namespace Game::Scripts::Utils
