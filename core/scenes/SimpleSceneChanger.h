#pragma once
// Bound to a button: changes to a named scene.
#include <string>

#include "engine/object/Component.h"

namespace Game {

class SimpleSceneChanger : public Engine::Component {
public:
    std::string sceneName;
    void ChangeScene();
};

}  // namespace Game
