#pragma once
// Base of every behaviour placed on an object. The engine calls the lifecycle steps in this
// order: Awake (created), OnEnable, Start (once, before the first frame of the component),
// Update each frame, LateUpdate after the scheduler and tweens, OnDisable on deactivation and
// before destruction, OnDestroy last. Only components that override Update or LateUpdate are
// visited by those phases.
#include <memory>
#include <string>

#include "engine/base/Object.h"
#include "engine/base/Ref.h"

namespace Engine {

class GameObject;
class Transform;
class Routine;
class RoutineHandle;

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& GetName() const override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // Lifecycle steps (called by the engine only).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Lower values start first among the components waiting for their start step.
    virtual int StartOrder() const { return 0; }

    // Frame-stepped routine owned by this component; it stops when the component is destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

    bool IsStarted() const { return started_; }

    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size);
    bool IsAwake() const { return awakened_; }

protected:
    Component() = default;
    Component(const Component& other);

private:
    friend class GameObject;
    friend class World;
    using Cloner = std::unique_ptr<Component> (*)(const Component&);

    GameObject* owner_ = nullptr;
    Cloner cloner_ = nullptr;
    bool enabled_ = true;
    bool awakened_ = false;
    bool enabledState_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyQueued_ = false;
    bool destroyed_ = false;     // OnDestroy ran
    bool hasUpdate_ = false;
    bool hasLateUpdate_ = false;
};

}  // namespace Engine
