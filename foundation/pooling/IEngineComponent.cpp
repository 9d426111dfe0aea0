/*
 * Each method looks up the component anew through AsComponent and forwards to it; without one, the
 * getters answer null, an empty name or false, and setting the enabled state does nothing.
 */
#include "foundation/pooling/IEngineComponent.h"

namespace Quellis::Pooling {

Engine::GameObject* IEngineComponent::SceneObject() const {
    const Engine::Component* c = AsComponent();
    return c ? &c->gameObject() : nullptr;
}

Engine::Transform* IEngineComponent::SceneTransform() const {
    const Engine::Component* c = AsComponent();
    return c ? &c->transform() : nullptr;
}

std::string IEngineComponent::ObjectName() const {
    const Engine::Component* c = AsComponent();
    return c ? c->GetName() : std::string();
}

bool IEngineComponent::IsEnabled() const {
    const Engine::Component* c = AsComponent();
    return c && c->enabled();
}

void IEngineComponent::SetIsEnabled(bool enabled) {
    if (Engine::Component* c = AsComponent()) c->SetEnabled(enabled);
}

Engine::TaskHandle IEngineComponent::InvokeDelayed(float seconds, std::function<void()> call) const {
    const Engine::Component* c = AsComponent();
    // An empty call is refused here too, with the same inactive handle, so the scheduler gets only
    // functions that can be invoked.
    if (!c || !call) return {};
    return Engine::Scheduler::DelayedCall(seconds, std::move(call), c);
}

}  // namespace Quellis::Pooling
