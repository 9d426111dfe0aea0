#include "foundation/pooling/PoolManager.h"

#include "engine/base/Log.h"
#include "engine/object/Resources.h"
#include "engine/object/Scene.h"
#include "engine/object/World.h"
#include "foundation/utils/ComponentsCache.h"

namespace Quellis::Pooling {

namespace {

bool IsUsable(const Engine::Component* c) { return c && !c->gameObject().IsDestroying(); }

}  // namespace

PoolManager::PoolManager(const PoolManager& other) : Engine::Component(other), prewarmElements(other.prewarmElements) {}

PoolManager* PoolManager::Instance() {
    if (PoolManager* recorded = instance.Get(); IsUsable(recorded)) return recorded;
    for (PoolManager* found : Engine::FindObjectsOfType<PoolManager>())
        if (IsUsable(found)) {
            instance = found;
            return found;
        }
    instance.Reset();
    return nullptr;
}

void PoolManager::Awake() {
    PoolManager* recorded = instance.Get();
    const bool keep = !IsUsable(recorded) || recorded == this;
    if (keep) instance = this;
    // The prewarm runs before this object is let go: a template kept below it would otherwise be
    // marked for removal with it and copied without its children.
    Prewarm();
    if (!keep) {
        Engine::Log::Info("A pool manager is already running; this one hands its prewarm to it and removes itself",
                          GetName());
        Engine::Destroy(&gameObject());
    }
}

void PoolManager::OnDestroy() {
    if (instance.Get() != this) return;
    // Idle objects survive scene changes and nobody else can reach them: without this every
    // later manager's prewarm would pile up beside them. Objects in use stay with their users.
    for (auto& [id, pool] : pools)
        for (const auto& idle : pool.Objects())
            if (Engine::Component* c = idle.Get()) Engine::Destroy(&c->gameObject());
    pools.clear();
    instance.Reset();
}

void PoolManager::Prewarm() {
    for (std::size_t e = 0; e < prewarmElements.size(); ++e) {
        const Engine::Ref<Engine::GameObject> templateRef = prewarmElements[e].templateObject;
        const std::int32_t amount = prewarmElements[e].amount;
        if (!templateRef) {
            Engine::Log::Error("A prewarm entry has no template; it is skipped", GetName());
            continue;
        }
        const std::string id = templateRef->GetName();
        for (std::int32_t i = 0; i < amount; ++i) {
            Engine::GameObject* source = templateRef.Get();
            if (!source) break;
            Engine::GameObject* copy = Engine::Instantiate(*source);
            if (!copy) break;
            Engine::SceneManager::DontDestroyOnLoad(copy);
            auto* pooled = Utils::Common::ComponentsCacheManager::GetCachedComponent<IPoolObject>(copy);
            if (!pooled) {
                Engine::Log::Error("The prewarm template " + id + " has no pooled-object component; it is skipped",
                                   GetName());
                Engine::Destroy(copy);
                break;
            }
            pooled->SetPoolId(id);
            // The pool copies this first prewarmed object, not the template, when it runs empty.
            if (i == 0) VerifyPool(pooled->AsComponent(), id);
            ReturnToPool(pooled);
        }
    }
}

ObjectPool* PoolManager::PoolFor(Engine::Component* original, std::string& id) {
    if (!IsUsable(original)) {
        Engine::Log::Error("Spawn needs a live original; nothing is spawned");
        return nullptr;
    }
    id = original->GetName();
    PoolManager* manager = Instance();
    if (!manager) {
        Engine::Log::Error("There is no pool manager; nothing is spawned", id);
        return nullptr;
    }
    VerifyPool(original, id);
    auto it = manager->pools.find(id);
    return it == manager->pools.end() ? nullptr : &it->second;
}

void PoolManager::VerifyPool(Engine::Component* original, const std::string& id) {
    PoolManager* manager = Instance();
    if (!manager) {
        Engine::Log::Error("There is no pool manager; the pool is not made", id);
        return;
    }
    auto it = manager->pools.find(id);
    if (it == manager->pools.end()) {
        manager->pools.emplace(id, ObjectPool(original));
        return;
    }
    // The source went with an unloaded scene (a first prewarmed copy spawned under a parent
    // there): copy the caller's original from now on rather than nothing.
    if (!IsUsable(it->second.Original()) && IsUsable(original)) it->second.SetOriginal(original);
}

void PoolManager::ReturnToPool(IPoolObject* poolObject) {
    Engine::Component* component = poolObject ? poolObject->AsComponent() : nullptr;
    if (!IsUsable(component)) return;
    const Engine::Ref<Engine::Component> self(component);
    PoolManager* manager = Instance();
    if (!manager) {
        Engine::Log::Warning("There is no pool manager; the object is left as it is", component->GetName());
        return;
    }
    const std::string id = poolObject->PoolId();
    auto it = id.empty() ? manager->pools.end() : manager->pools.find(id);
    if (it == manager->pools.end()) {
        Engine::Destroy(&component->gameObject());
        return;
    }
    if (it->second.Contains(component)) {
        // Queued twice it would later be handed to two users at once.
        Engine::Log::Warning("The object is already idle in pool " + id + "; the second return is ignored",
                             component->GetName());
        return;
    }

    poolObject->OnReturnToPool();
    if (!IsUsable(self.Get())) return;  // the hook removed it
    Engine::GameObject& go = component->gameObject();
    go.transform().SetParent(nullptr, true);
    go.SetActive(false);
    if (!IsUsable(self.Get())) return;

    // The hooks may have changed the pools (or removed the manager); look the pool up again.
    manager = Instance();
    ObjectPool* pool = nullptr;
    if (manager)
        if (auto again = manager->pools.find(id); again != manager->pools.end()) pool = &again->second;
    if (!pool) {
        Engine::Destroy(&go);
        return;
    }
    if (!pool->Contains(component)) pool->Pool(poolObject);
}

void PoolManager::ReturnToPool(Engine::GameObject* clone) {
    if (!clone || !Engine::IsAlive(clone->GetId()) || clone->IsDestroying()) return;
    auto* pooled = Utils::Common::ComponentsCacheManager::GetCachedComponent<IPoolObject>(clone);
    if (!pooled) {
        Engine::Destroy(clone);
        return;
    }
    ReturnToPool(pooled);
}

const ObjectPool* PoolManager::FindPool(const std::string& id) const {
    auto it = pools.find(id);
    return it == pools.end() ? nullptr : &it->second;
}

}  // namespace Quellis::Pooling
