#pragma once
// A button look made with a canvas group: faded and unclickable while disabled.
#include "engine/object/Component.h"
#include "engine/base/Ref.h"
#include "engine/ui/CanvasGroup.h"

namespace Game {

class CanvasGroupButton : public Engine::Component {
public:
    bool disableByDefault = false;
    float disableAlpha = 0.5f;

    void Awake() override;
    void SetEnable(bool value);

private:
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
};

}  // namespace Game
