#pragma once
// A part of a view that animates when the view shows or hides. The view waits for each such
// element: its finish call comes after the element's longest animation (or its own minimum).
#include <functional>
#include <vector>

#include "engine/object/Component.h"
#include "engine/base/Ref.h"
#include "engine/time/Scheduler.h"
#include "foundation/canvasviews/IViewAnimationBehaviour.h"

namespace Quellis::CanvasViews {

class ViewAnimatedElement : public Engine::Component {
public:
    // At least this long; raised to the longest animation's duration when created.
    float maxShowDuration = 0;
    float maxHideDuration = 0;

    void Awake() override;

    // Plays every show (hide) animation and runs onFinished after maxShowDuration
    // (maxHideDuration). A new call cancels the finish call still pending from the last one.
    void Show(std::function<void()> onFinished);
    void Hide(std::function<void()> onFinished);
    // Every animation jumps to its end; no finish call.
    void InstantShow();
    void InstantHide();

    // The animations on this object and below (active ones when first asked).
    std::vector<IViewAnimationBehaviour*> Animations();

private:
    void Prepare();
    void KillAll();
    void Play(bool show, std::function<void()> onFinished);

    // A copy of the element must not cancel the original's pending call.
    struct PendingFinish {
        Engine::TaskHandle task;
        PendingFinish() = default;
        PendingFinish(const PendingFinish&) {}
        PendingFinish& operator=(const PendingFinish&) { return *this; }
    };

    std::vector<Engine::Ref<Engine::Component>> animations_;
    bool found_ = false;
    bool durationsReady_ = false;
    PendingFinish pending_;
};

}  // namespace Quellis::CanvasViews
