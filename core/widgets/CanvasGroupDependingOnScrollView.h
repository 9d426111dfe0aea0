#pragma once
// A group of controls usable only while its scroll view really scrolls (a scrollbar shows).
#include "engine/object/Component.h"
#include "engine/base/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"

namespace Game {

class CanvasGroupDependingOnScrollView : public Engine::Component {
public:
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::ScrollRect> scrollRect;
    float activeAlpha = 1;
    float disableAlpha = 0.5f;

    void Update() override;
};

}  // namespace Game
