#pragma once
// Items inside a closed chest cannot be picked: their grab colliders are off while the
// chest's closed look is shown.
#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"

namespace Game {

class ChestObjectBlockInsideIfClosed : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> closeObjectReference;  // active while the chest shows closed
    bool isMarkedAsClosed = false;

    void Update() override;
};

}  // namespace Game
