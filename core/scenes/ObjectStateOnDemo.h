#pragma once
// Shows its target only in full builds (enableIfDemo off) or only in demo builds (on).
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/base/Ref.h"

namespace Game {

class ObjectStateOnDemo : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> target;  // its own object when left empty
    bool enableIfDemo = false;
    void Awake() override;
};

}  // namespace Game
