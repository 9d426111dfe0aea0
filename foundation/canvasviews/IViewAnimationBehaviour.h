#pragma once

namespace Quellis::CanvasViews {

// One animation a view plays when it shows or hides (a fade, a slide).
class IViewAnimationBehaviour {
public:
    virtual ~IViewAnimationBehaviour() = default;
    virtual float ShowAnimationDuration() const = 0;
    virtual float HideAnimationDuration() const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Stops where it is, without jumping to the end.
    virtual void KillAnimation() = 0;
    virtual void InstantShow() = 0;
    virtual void InstantHide() = 0;
};

}  // namespace Quellis::CanvasViews
