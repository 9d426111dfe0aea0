#pragma once
#include "engine/object/Component.h"
#include "foundation/canvasviews/IViewAnimationBehaviour.h"

namespace Quellis::CanvasViews {

// An animation component with the usual durations: views fade in slower than they fade out.
class BaseViewAnimationBehaviour : public Engine::Component, public IViewAnimationBehaviour {
public:
    float showAnimationDuration = 0.5f;
    float hideAnimationDuration = 0.25f;

    float ShowAnimationDuration() const override { return showAnimationDuration; }
    float HideAnimationDuration() const override { return hideAnimationDuration; }

protected:
    BaseViewAnimationBehaviour() = default;
    BaseViewAnimationBehaviour(const BaseViewAnimationBehaviour&) = default;
};

}  // namespace Quellis::CanvasViews
