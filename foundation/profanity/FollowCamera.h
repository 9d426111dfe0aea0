#pragma once
// Keeps its object on the main camera's position, after the camera has moved for the frame.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"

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
