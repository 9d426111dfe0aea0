#pragma once
// Keeps its object active only while a level is being edited.
#include "engine/object/Component.h"

namespace Game {

class LevelEditorOnlyObject : public Engine::Component {
public:
    void Awake() override;
};

}  // namespace Game
