#pragma once
// Giving pooled objects back after a delay. The calls are not bound to any owner, so they run
// even when whoever asked is gone; they hold the object through a handle and skip it when it
// has been destroyed in the meantime. They cannot be cancelled.
#include "engine/object/GameObject.h"
#include "foundation/pooling/IPoolObject.h"

namespace Quellis::Pooling {

class PoolManager;

class PoolDelayExtension {
public:
    static void ReturnToPoolDelayed(IPoolObject* obj, float delay);
    // The manager forms read as calls on the manager; they go to the static give-back all the
    // same, so the manager itself is not needed.
    static void ReturnToPoolDelayed(PoolManager* manager, float delay, IPoolObject* obj);
    static void ReturnToPoolDelayed(PoolManager* manager, float delay, Engine::GameObject* clone);
};

}  // namespace Quellis::Pooling
