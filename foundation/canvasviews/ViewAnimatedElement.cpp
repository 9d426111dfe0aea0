/*
 * Runs a set of animations as one unit: they start together, and one delayed call reports the end
 * after the longest has had time to play. Animated and instant paths alike first settle the
 * durations, then stop whatever is still running, so a reversal halfway through begins with
 * nothing left over. The animation list and the durations are worked out once and kept.
 */
#include "foundation/canvasviews/ViewAnimatedElement.h"

#include <algorithm>

#include "engine/object/GameObject.h"

namespace Quellis::CanvasViews {

void ViewAnimatedElement::Awake() { Prepare(); }

std::vector<IViewAnimationBehaviour*> ViewAnimatedElement::Animations() {
    if (!found_) {
        // Set even when the search finds nothing, so an element without animations walks the
        // hierarchy only once.
        found_ = true;
        for (IViewAnimationBehaviour* animation : gameObject().GetComponentsInChildren<IViewAnimationBehaviour>())
            if (auto* component = dynamic_cast<Engine::Component*>(animation)) animations_.emplace_back(component);
    }
    std::vector<IViewAnimationBehaviour*> out;
    out.reserve(animations_.size());
    for (const auto& ref : animations_)
        if (auto* animation = dynamic_cast<IViewAnimationBehaviour*>(ref.Get())) out.push_back(animation);
    return out;
}

// The view may show or hide before this element's own creation step (parents wake first).
void ViewAnimatedElement::Prepare() {
    if (durationsReady_) return;
    durationsReady_ = true;
    for (IViewAnimationBehaviour* animation : Animations()) {
        // The configured value acts as a floor: 0.5 with animations of 0.2 and 0.8 becomes 0.8,
        // while 0.2 and 0.3 leave it at 0.5.
        maxShowDuration = std::max(maxShowDuration, animation->ShowAnimationDuration());
        maxHideDuration = std::max(maxHideDuration, animation->HideAnimationDuration());
    }
}

void ViewAnimatedElement::KillAll() {
    pending_.task.Kill();
    for (IViewAnimationBehaviour* animation : Animations()) animation->KillAnimation();
}

void ViewAnimatedElement::Play(bool show, std::function<void()> onFinished) {
    Prepare();
    KillAll();
    for (IViewAnimationBehaviour* animation : Animations()) {
        if (show)
            animation->Show();
        else
            animation->Hide();
    }
    // Without a callback nothing is scheduled. KillAll has already dropped the earlier finish, so
    // a show interrupted by a hide reports only the hide.
    if (onFinished)
        pending_.task = Engine::Scheduler::DelayedCall(show ? maxShowDuration : maxHideDuration, std::move(onFinished), this);
}

void ViewAnimatedElement::Show(std::function<void()> onFinished) { Play(true, std::move(onFinished)); }
void ViewAnimatedElement::Hide(std::function<void()> onFinished) { Play(false, std::move(onFinished)); }

void ViewAnimatedElement::InstantShow() {
    Prepare();
    KillAll();
    for (IViewAnimationBehaviour* animation : Animations()) animation->InstantShow();
}

void ViewAnimatedElement::InstantHide() {
    Prepare();
    KillAll();
    for (IViewAnimationBehaviour* animation : Animations()) animation->InstantHide();
}

}  // namespace Quellis::CanvasViews
