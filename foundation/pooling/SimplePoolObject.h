#pragma once
// The pooled-object component for templates that need no reset between uses.
#include <string>

#include "engine/object/Component.h"
#include "foundation/pooling/IPoolObject.h"

namespace Quellis::Pooling {

class SimplePoolObject : public Engine::Component, public IPoolObject {
public:
    std::string poolId;

    const std::string& PoolId() const override;
    void SetPoolId(std::string id) override;
    void OnSpawnFromPool() override;
    void OnReturnToPool() override;
};

}  // namespace Quellis::Pooling
