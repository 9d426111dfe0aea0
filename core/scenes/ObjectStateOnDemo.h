#pragma once
// Shows its target only in full builds (enableIfDemo off) or only in demo builds (on).
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace Game {

class ObjectStateOnDemo : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> target;  // its own object when left empty
    bool enableIfDemo = false;
    void Awake() override;
};

}  // namespace Game
