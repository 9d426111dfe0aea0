#pragma once
// Where back presses reach the views. The input service lives in a higher layer, so it drives
// this hook: it calls Press() for every back press and installs its own ConsumeBack through
// SetConsumer, so the views share "one press, one screen" with every other screen that listens.
// The consumer must hold what it calls through handles (it lives as long as the world).
//
// Until a consumer is installed, each Press() can be consumed once, by the first asker.
#include <functional>

#include "engine/base/Event.h"

namespace Quellis::CanvasViews {

class ViewsBackInput {
public:
    // The current world's hook, made on first use.
    static ViewsBackInput& Current();
    // The current world's hook if it has one (teardown paths must not make one).
    static ViewsBackInput* Find();

    // Raised once per back press; views subscribe in creation order.
    Engine::Event<> onBack;

    // The input service entry point: one back press.
    void Press();
    // True for the first screen that asks after a press, false after that.
    bool ConsumeBack();
    // An empty function goes back to the built-in once-per-press rule.
    void SetConsumer(std::function<bool()> consumeBack) { consumer_ = std::move(consumeBack); }
    bool HasConsumer() const { return static_cast<bool>(consumer_); }

private:
    std::function<bool()> consumer_;
    bool pressPending_ = false;
};

}  // namespace Quellis::CanvasViews
