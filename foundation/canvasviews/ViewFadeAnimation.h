#pragma once
// Fades the canvas group on its own object: in to showFadeValue, out to hideFadeValue.
#include "engine/base/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/canvasviews/BaseViewAnimationBehaviour.h"

namespace Quellis::CanvasViews {

class ViewFadeAnimation : public BaseViewAnimationBehaviour {
public:
    float showFadeValue = 1;
    float hideFadeValue = 0;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;

    void Awake() override;

    void Show() override;
    void Hide() override;
    void KillAnimation() override;
    void InstantShow() override;
    void InstantHide() override;

private:
    // The group on this object, looked up again when the reference is empty.
    Engine::CanvasGroup* Group();
};

}  // namespace Quellis::CanvasViews
