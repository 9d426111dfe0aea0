#pragma once
// Keeps its object on another object's position (in a demo build, on demoTarget when set).
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace Game::Scripts::Utils {

class TransformFollowsTransform : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> target;
    Engine::Ref<Engine::GameObject> demoTarget;
    bool autoUpdate = false;
    bool blockZ = false;  // keep our own z

    void Awake() override;
    void Update() override;

    // Moves the object to position (world), keeping its z when blockZ is set.
    void Refresh(Engine::Vec3 position);
};

}  // namespace Game::Scripts::Utils
