/*
 * Keeps the pool name that PoolManager writes and later reads to find the pool; both hooks are
 * empty.
 */
#include "foundation/pooling/SimplePoolObject.h"

namespace Quellis::Pooling {

const std::string& SimplePoolObject::PoolId() const { return poolId; }

void SimplePoolObject::SetPoolId(std::string id) { poolId = std::move(id); }

void SimplePoolObject::OnSpawnFromPool() {}

void SimplePoolObject::OnReturnToPool() {}

}  // namespace Quellis::Pooling
