/*
 * Moves a canvas group's alpha between two values, over a duration or at once. Every operation
 * goes through the same group lookup and does nothing more when that finds none.
 */
#include "foundation/canvasviews/ViewFadeAnimation.h"

#include "engine/object/GameObject.h"
#include "engine/base/Log.h"
#include "engine/anim/Tween.h"

namespace Quellis::CanvasViews {

void ViewFadeAnimation::Awake() { Group(); }

Engine::CanvasGroup* ViewFadeAnimation::Group() {
    // A failed lookup is not remembered, so each later call searches and logs again until a group
    // turns up.
    if (!canvasGroup) {
        canvasGroup = GetComponent<Engine::CanvasGroup>();
        if (!canvasGroup) Engine::Log::Error("A view fade needs a canvas group on its object", GetName());
    }
    return canvasGroup.Get();
}

void ViewFadeAnimation::Show() {
    if (Engine::CanvasGroup* group = Group()) group->FadeTo(showFadeValue, showAnimationDuration);
}

void ViewFadeAnimation::Hide() {
    if (Engine::CanvasGroup* group = Group()) group->FadeTo(hideFadeValue, hideAnimationDuration);
}

void ViewFadeAnimation::KillAnimation() {
    // No handle to the running fade is kept; it is stopped by naming the group.
    if (Engine::CanvasGroup* group = Group()) Engine::Tween::KillAll(group);
}

void ViewFadeAnimation::InstantShow() {
    if (Engine::CanvasGroup* group = Group()) group->SetAlpha(showFadeValue);
}

void ViewFadeAnimation::InstantHide() {
    if (Engine::CanvasGroup* group = Group()) group->SetAlpha(hideFadeValue);
}

}  // namespace Quellis::CanvasViews
