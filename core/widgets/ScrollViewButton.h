#pragma once
// An arrow button that scrolls a list by whole elements and dims at the list's end.
#include "engine/object/Component.h"
#include "engine/base/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace Game {

class ScrollViewButton : public Engine::Component {
public:
    static constexpr float kDimmedAlpha = 0.5f;

    Engine::Ref<Engine::RectTransform> content;  // its children are the list elements
    float moveAmount = 1;                        // elements per click; the sign is the direction
    float moveAnimationDuration = 0.15f;
    bool moveOnX = false;
    bool moveOnY = false;
    Engine::Ref<ScrollViewButton> complementButton;
    bool disableOnLimits = false;
    bool isEndingLimit = false;  // dims at the end of the list rather than at its start

    void Awake() override;

    void Move();
    void Refresh();
    bool IsMoving() const { return isMoving; }

private:
    void OnMovingFinished();

    bool isMoving = false;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::LayoutElement> contentLayoutElement;
    Engine::Ref<Engine::RectTransform> contentParentRect;
};

}  // namespace Game
