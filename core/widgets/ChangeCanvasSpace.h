#pragma once
// Switches a canvas between overlay and camera space (bound to scene events).
#include "engine/object/Component.h"
#include "engine/base/Ref.h"
#include "engine/ui/Canvas.h"

namespace Game {

class ChangeCanvasSpace : public Engine::Component {
public:
    void ToCameraSpace();
    void ToOverlaySpace();
    void Toggle();

private:
    Engine::Canvas* GetCanvas();

    Engine::Ref<Engine::Canvas> canvas;
};

}  // namespace Game
