/*
 * Runs the panel's opening and closing as a size tween and a fade started together, plus a delayed
 * call that turns the cards' layout back on after an opening. Open and Close both begin with Stop,
 * so a run never competes with the one before it, and both measure their duration from the panel's
 * current width. Awake has to run first, since it records the size that counts as fully open.
 */
#include "level/snaplist/PhotoSetCatalogueAnimation.h"

#include <algorithm>

namespace Game::UI::PhotoSets {

void PhotoSetCatalogueAnimation::Awake() {
    Engine::RectTransform* window = windowRectTransform.Get();
    // Read before the closed size is applied below; afterwards the built size would be lost.
    if (window) openedSize = window->sizeDelta();
    isOpen = isOpenByDefault;
    if (isOpen) return;
    if (window) window->SetSizeDelta(closedSize);
    if (Engine::CanvasGroup* list = scrollElementsCanvasGroup.Get()) list->SetAlpha(0);
    SetListInteractive(false);
}

void PhotoSetCatalogueAnimation::Toggle() {
    if (isOpen)
        Close();
    else
        Open();
}

void PhotoSetCatalogueAnimation::Open() {
    Stop();
    isOpen = true;
    // An open width of 400 with the panel at 100 gives a share of 0.25, so a 0.5 second opening
    // takes 0.375 seconds. The lower bound covers a panel wider than its open width.
    const float duration = std::max(0.0f, openAnimationDuration * (1 - OpenShare()));
    if (Engine::RectTransform* window = windowRectTransform.Get()) sizeTweener = window->SizeTo(openedSize, duration);
    if (Engine::CanvasGroup* list = scrollElementsCanvasGroup.Get()) fadeTweener = list->FadeTo(1, kFadeShare * duration);
    SetListInteractive(true);
    // Not bound to the panel: it goes through a handle, and Stop kills it with the panel's run.
    const Engine::Ref<Engine::LayoutGroup> layout = scrollContentLayourGroup;
    scrollContentDelayCall = Engine::Scheduler::DelayedCall(duration, [layout] {
        if (Engine::LayoutGroup* group = layout.Get()) group->SetEnabled(true);
    });
}

void PhotoSetCatalogueAnimation::Close() {
    Stop();
    isOpen = false;
    const float duration = std::max(0.0f, closeAnimationDuration * OpenShare());
    if (Engine::RectTransform* window = windowRectTransform.Get()) sizeTweener = window->SizeTo(closedSize, duration);
    if (Engine::CanvasGroup* list = scrollElementsCanvasGroup.Get()) fadeTweener = list->FadeTo(0, kFadeShare * duration);
    // Switched off at once, before the shrinking window can make the layout move the cards.
    if (Engine::LayoutGroup* group = scrollContentLayourGroup.Get()) group->SetEnabled(false);
    SetListInteractive(false);
}

// Leaves isOpen as it is. An opening stopped here also loses its delayed call, so the layout stays
// off until another opening runs through.
void PhotoSetCatalogueAnimation::Stop() {
    sizeTweener.Kill();
    fadeTweener.Kill();
    if (Engine::RectTransform* window = windowRectTransform.Get()) Engine::Tween::KillAll(window);
    if (Engine::CanvasGroup* list = scrollElementsCanvasGroup.Get()) Engine::Tween::KillAll(list);
    scrollContentDelayCall.Kill();
}

float PhotoSetCatalogueAnimation::OpenShare() const {
    const Engine::RectTransform* window = windowRectTransform.Get();
    // Also avoids dividing by zero. A share of 0 gives an opening its full duration and a closing
    // none.
    if (!window || openedSize.x <= 0) return 0;
    return window->sizeDelta().x / openedSize.x;
}

// Alpha alone would leave the faded cards catching presses, so input is switched along with it.
void PhotoSetCatalogueAnimation::SetListInteractive(bool value) {
    if (Engine::CanvasGroup* list = scrollElementsCanvasGroup.Get()) {
        list->SetInteractable(value);
        list->SetBlocksRaycasts(value);
    }
}

}  // namespace Game::UI::PhotoSets
