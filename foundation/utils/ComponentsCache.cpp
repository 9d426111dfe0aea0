/*
 * Owns the shared component table and creates the component through which lookups reach it.
 */
#include "foundation/utils/ComponentsCache.h"

namespace Quellis::Utils::Common {

std::unordered_map<Engine::ObjectId, ComponentsCache::TypeTable, Engine::ObjectIdHash>&
ComponentsCache::cachedObjects() {
    // A function-local static is built on first use, so even a lookup during static initialisation
    // finds a ready table.
    static std::unordered_map<Engine::ObjectId, TypeTable, Engine::ObjectIdHash> table;
    return table;
}

ComponentsCache* ComponentsCacheManager::Cache() {
    if (!cacheInstance) {
        Engine::GameObject* host = Engine::GameObject::Create("ComponentsCache");
        cacheInstance = host->AddComponent<ComponentsCache>();
    }
    return cacheInstance.Get();
}

}  // namespace Quellis::Utils::Common
