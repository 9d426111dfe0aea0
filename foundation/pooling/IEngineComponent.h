#pragma once
// Lets code that only holds an interface (a pooled object, a list element) reach the component
// that carries it: its object, transform, name, enabled state, component searches and delayed
// calls. Everything forwards to that component; nothing here adds behaviour of its own.
//
// The accessors are named apart from Engine::Component's own (gameObject(), transform(), ...)
// so a class deriving from both never sees an ambiguous name.
#include <functional>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/time/Scheduler.h"
#include "engine/object/Transform.h"

namespace Quellis::Pooling {

class IEngineComponent {
public:
    virtual ~IEngineComponent() = default;

    // The component this interface is mixed into; null only when an implementer is not a
    // component at all, which every accessor below then answers as empty.
    Engine::Component* AsComponent() { return dynamic_cast<Engine::Component*>(this); }
    const Engine::Component* AsComponent() const { return dynamic_cast<const Engine::Component*>(this); }

    Engine::GameObject* SceneObject() const;
    Engine::Transform* SceneTransform() const;
    std::string ObjectName() const;

    bool IsEnabled() const;
    void SetIsEnabled(bool enabled);

    template <class T>
    T* FindComponent() const {
        const Engine::Component* c = AsComponent();
        return c ? c->GetComponent<T>() : nullptr;
    }
    template <class T>
    T* FindComponentInParent(bool includeInactive = false) const {
        const Engine::Component* c = AsComponent();
        return c ? c->GetComponentInParent<T>(includeInactive) : nullptr;
    }
    template <class T>
    T* FindComponentInChildren(bool includeInactive = false) const {
        const Engine::Component* c = AsComponent();
        return c ? c->GetComponentInChildren<T>(includeInactive) : nullptr;
    }

    // Runs call after the given game-time seconds; bound to the component, so it never runs
    // once the component is gone. An inactive handle when there is no component.
    Engine::TaskHandle InvokeDelayed(float seconds, std::function<void()> call) const;

protected:
    IEngineComponent() = default;
    IEngineComponent(const IEngineComponent&) = default;
    IEngineComponent& operator=(const IEngineComponent&) = default;
};

}  // namespace Quellis::Pooling
