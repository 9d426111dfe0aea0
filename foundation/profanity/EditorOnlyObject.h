#pragma once
// Marks an object that exists only for work in the editor: gone from every player build.
#include "engine/object/Component.h"

namespace Game::Scripts::Utils {

class EditorOnlyObject : public Engine::Component {
public:
    void Awake() override;
};

}  // namespace Game::Scripts::Utils
