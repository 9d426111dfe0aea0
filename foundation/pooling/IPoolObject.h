#pragma once
// A component that can live in a pool. It must be the very component a pool spawns (the one
// passed to PoolManager::Spawn), so the pool can hand it out and take it back directly.
#include <string>

#include "foundation/pooling/IEngineComponent.h"

namespace Quellis::Pooling {

class IPoolObject : public IEngineComponent {
public:
    // Name of the pool the object belongs to; set by the pool each time it hands the object out.
    virtual const std::string& PoolId() const = 0;
    virtual void SetPoolId(std::string id) = 0;
    // Runs each time the object is handed out, after it was activated.
    virtual void OnSpawnFromPool() = 0;
    // Runs each time it is given back, while it is still active and under its parent.
    virtual void OnReturnToPool() = 0;

protected:
    IPoolObject() = default;
    IPoolObject(const IPoolObject&) = default;
    IPoolObject& operator=(const IPoolObject&) = default;
};

}  // namespace Quellis::Pooling
