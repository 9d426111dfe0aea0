#pragma once

namespace Quellis::CanvasViews {

// Told when the view it registered with starts and finishes showing or hiding.
class IViewElementCallback {
public:
    virtual ~IViewElementCallback() = default;
    virtual void OnShowStarted() = 0;
    virtual void OnShowFinished() = 0;
    virtual void OnHideStarted() = 0;
    virtual void OnHideFinished() = 0;
};

}  // namespace Quellis::CanvasViews
