/*
 * Each overload wraps its object in a handle, schedules a call and lets PoolManager do the actual
 * return when the delay ends.
 */
#include "foundation/pooling/PoolDelayExtension.h"

#include "engine/base/Ref.h"
#include "engine/time/Scheduler.h"
#include "foundation/pooling/PoolManager.h"

namespace Quellis::Pooling {

void PoolDelayExtension::ReturnToPoolDelayed(IPoolObject* obj, float delay) {
    Engine::Component* component = obj ? obj->AsComponent() : nullptr;
    if (!component) return;
    const Engine::Ref<Engine::Component> target(component);
    Engine::Scheduler::DelayedCall(delay, [target] {
        // An empty handle casts to null, so one test covers a destroyed object too.
        if (auto* pooled = dynamic_cast<IPoolObject*>(target.Get())) PoolManager::ReturnToPool(pooled);
    });
}

void PoolDelayExtension::ReturnToPoolDelayed(PoolManager*, float delay, IPoolObject* obj) {
    ReturnToPoolDelayed(obj, delay);
}

// The pooled component is looked up when the delay ends; a clone without one is destroyed then.
void PoolDelayExtension::ReturnToPoolDelayed(PoolManager*, float delay, Engine::GameObject* clone) {
    if (!clone) return;
    const Engine::Ref<Engine::GameObject> target(clone);
    Engine::Scheduler::DelayedCall(delay, [target] {
        if (Engine::GameObject* go = target.Get()) PoolManager::ReturnToPool(go);
    });
}

}  // namespace Quellis::Pooling
