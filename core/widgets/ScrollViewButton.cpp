/*
 * Slides the content by multiples of its first element's size when the button is clicked, and
 * fades the arrow at its limit. Move starts a relative tween for each enabled axis and sets
 * isMoving, which blocks further clicks. A completed tween calls OnMovingFinished, which clears
 * the flag and refreshes this arrow and its complement, as the move may have changed the look of
 * both.
 */
#include "core/widgets/ScrollViewButton.h"

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutUtility.h"
#include "foundation/utils/CompareUtil.h"

namespace Game {

void ScrollViewButton::Awake() {
    if (Engine::RectTransform* c = content.Get()) {
        contentLayoutElement = c->GetComponent<Engine::LayoutElement>();
        if (Engine::GameObject* parent = c->gameObject().parentObject())
            contentParentRect = parent->GetComponent<Engine::RectTransform>();
    }
    canvasGroup = GetComponent<Engine::CanvasGroup>();
    if (auto* button = GetComponentInChildren<Engine::Button>(true)) button->onClick.Subscribe(*this, [this] { Move(); });
}

void ScrollViewButton::Move() {
    Engine::RectTransform* c = content.Get();
    // A click during a slide is dropped, not queued.
    if (isMoving || !c || c->gameObject().children().empty()) return;
    auto* first = c->gameObject().children().front()->GetComponent<Engine::RectTransform>();
    if (!first) return;

    // The tween callbacks hold references and check them on each use, so a button or content
    // destroyed during a slide is skipped.
    const Engine::Ref<ScrollViewButton> self(this);
    const Engine::Ref<Engine::RectTransform> target(c);
    auto finish = [self] {
        if (ScrollViewButton* button = self.Get()) button->OnMovingFinished();
    };
    const auto tweenAxis = [&](int axis, float distance) {
        Engine::Tween::To<float>(
            c,
            [target, axis] {
                Engine::RectTransform* rt = target.Get();
                return rt ? (axis == 0 ? rt->anchoredPosition().x : rt->anchoredPosition().y) : 0.0f;
            },
            [target, axis](float v) {
                Engine::RectTransform* rt = target.Get();
                if (!rt) return;
                Engine::Vec2 p = rt->anchoredPosition();
                (axis == 0 ? p.x : p.y) = v;
                rt->SetAnchoredPosition(p);
            },
            distance, moveAnimationDuration)
            .SetRelative()
            .OnComplete(finish);
    };
    // Has to come before isMoving is set: with no axis there is no tween to clear the flag, and
    // the button would stay blocked.
    if (!moveOnX && !moveOnY) return;
    isMoving = true;
    // The first child sets the step for the whole list: at 200 wide, a moveAmount of -2 shifts the
    // content by -400 from where it stands.
    const Engine::Vec2 step = first->size();
    if (moveOnX) tweenAxis(0, step.x * moveAmount);
    if (moveOnY) tweenAxis(1, step.y * moveAmount);
}

void ScrollViewButton::OnMovingFinished() {
    isMoving = false;
    Refresh();
    if (ScrollViewButton* other = complementButton.Get()) other->Refresh();
}

void ScrollViewButton::Refresh() {
    Engine::RectTransform* c = content.Get();
    // Limits are judged on the horizontal axis only; a button that moves just vertically keeps its
    // look.
    if (!disableOnLimits || !moveOnX || !c || c->gameObject().children().empty()) return;
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) return;

    const float x = c->anchoredPosition().x;
    const Engine::RectTransform* parent = contentParentRect.Get();
    const float m = parent ? parent->offsetMin().x : 0.0f;
    bool dimmed;
    if (isEndingLimit) {
        const Engine::LayoutElement* layout = contentLayoutElement.Get();
        const float preferred = layout ? layout->preferredWidth : Engine::LayoutUtility::GetPreferredWidth(*c);
        // With m = 0, a preferred width of 300 and a sizeDelta of 600, x = -400 gives 700 and dims
        // the arrow, while x = -200 gives 500 and does not.
        dimmed = std::fabs(x) + preferred - m > c->sizeDelta().x;
    } else {
        // Dims at the start position and also when the content is pulled past it: with m = 0, x =
        // 5 is already enough.
        dimmed = m + x > 0 || x > 0 || Quellis::Utils::CompareUtil::AlmostEqual(m + x, 0, 1);
    }
    // Only the look changes: a dimmed arrow still scrolls.
    group->SetAlpha(dimmed ? kDimmedAlpha : 1.0f);
}

}  // namespace Game
