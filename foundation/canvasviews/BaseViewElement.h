#pragma once
// A component that follows the view it sits in (on the view's object or below): it registers
// in its start step and then hears every show and hide that begins after that.
// Subclasses overriding Start or OnDestroy call these first.
#include "engine/object/Component.h"
#include "engine/base/Ref.h"
#include "foundation/canvasviews/IViewElementCallback.h"

namespace Quellis::CanvasViews {

class View;

class BaseViewElement : public Engine::Component, public IViewElementCallback {
public:
    // The view found in the start step (on this object or the nearest active ancestor).
    Engine::Ref<View> view;

    void Start() override;
    void OnDestroy() override;

    void OnShowStarted() override {}
    void OnShowFinished() override {}
    void OnHideStarted() override {}
    void OnHideFinished() override {}

protected:
    BaseViewElement() = default;
    BaseViewElement(const BaseViewElement&) = default;
};

}  // namespace Quellis::CanvasViews
