#pragma once
// Switches a canvas between overlay and camera space (bound to scene events).
#include "engine/Component.h"
#include "engine/Ref.h"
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
