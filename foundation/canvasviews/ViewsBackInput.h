#pragma once
// Where back presses reach the views. The input service lives in a higher layer, so it
// connects itself to this hook: views then join the service's own back notice, each at the
// moment it subscribes, so views and every other screen that listens hear a press in the
// order they subscribed, and the first that takes the service's back token handles it.
// Views that subscribed before the service connected join its notice when it connects, in
// their own order (nothing else can have subscribed to a service that is just being made).
//
// Without a connected service (tools and tests), Press() raises the views' notice itself and
// each press can be consumed once, by the first asker.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Event.h"

namespace Quellis::CanvasViews {

class ViewsBackInput {
public:
    // Subscribes a callback to the service's back notice; the callback runs until the
    // returned subscription ends.
    using Listen = std::function<Engine::Subscription(std::function<void()>)>;

    // The current world's hook, made on first use.
    static ViewsBackInput& Current();
    // The current world's hook if it has one (teardown paths must not make one).
    static ViewsBackInput* Find();

    // A view's place among the back notice's subscribers; it leaves when the subscription ends.
    [[nodiscard]] Engine::Subscription Subscribe(std::function<void()> onBack);

    // The input service: where back presses come from and how a screen takes one. The
    // functions must hold what they call through handles (they live as long as the world).
    // Returns the connection's id for Disconnect.
    std::uint64_t Connect(Listen listen, std::function<bool()> consumeBack);
    // Back to the built-in rule when `connection` is still the current one; views stay
    // subscribed and hear Press() again.
    void Disconnect(std::uint64_t connection);
    bool IsConnected() const { return static_cast<bool>(listen_); }

    // One back press when no service is connected (a connected service raises its own notice,
    // which the views have joined, and this does nothing).
    void Press();
    // True for the first screen that asks after a press, false after that.
    bool ConsumeBack();

private:
    struct Entry {
        std::function<void()> onBack;
        Engine::Subscription upstream;  // the place on the connected service's notice
    };
    void Join(const std::shared_ptr<Entry>& entry);
    void Leave();

    // The views' own list, in subscription order. Each of its callbacks owns its entry, so an
    // entry (and its place on the service's notice) ends with the view's subscription.
    Engine::Event<> local_;
    std::vector<std::weak_ptr<Entry>> entries_;
    Listen listen_;
    std::function<bool()> consumer_;
    std::uint64_t connection_ = 0;
    bool pressPending_ = false;
};

}  // namespace Quellis::CanvasViews
