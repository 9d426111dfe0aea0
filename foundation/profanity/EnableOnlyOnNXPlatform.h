#pragma once
// Shows an object only on the console build (enableIfNX) or only off it; this build is not one.
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/base/Ref.h"

namespace Game::Scripts::Utils {

class EnableOnlyOnNXPlatform : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> target;  // empty: this component's own object
    bool enableIfNX = false;

    void Awake() override;
};

}  // namespace Game::Scripts::Utils
