#pragma once
// Shows or hides an object on phone builds (every build of this game is one) when it is made.
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/base/Ref.h"

namespace Game {

class ObjectStateIfMobilePlatform : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> target;  // empty: this component's own object
    bool enableIfMobile = false;

    void Awake() override;
};

}  // namespace Game
