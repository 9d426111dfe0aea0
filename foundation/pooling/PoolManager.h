#pragma once
// The one pool manager: a pool per template, keyed by the template's object name, optionally
// filled in advance when the manager is created. Spawning and giving back are static and always
// go to the recorded manager.
#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/object/Transform.h"
#include "foundation/pooling/IPoolObject.h"
#include "foundation/pooling/ObjectPool.h"

namespace Quellis::Pooling {

class PoolManager : public Engine::Component {
public:
    // How many copies of a template to make when the manager is created.
    struct PrewarmData {
        Engine::Ref<Engine::GameObject> templateObject;
        std::int32_t amount = 0;
    };

    // Set on the manager's template or scene object before it is created.
    std::vector<PrewarmData> prewarmElements;

    PoolManager() = default;
    // A copy takes the prewarm list only: its pools would otherwise share idle objects with the
    // manager it was copied from.
    PoolManager(const PoolManager& other);

    void Awake() override;
    void OnDestroy() override;

    // The recorded manager; when none is recorded, or it is gone, the first active one found in
    // the loaded scenes is recorded. Null when there is none.
    static PoolManager* Instance();

    // Takes an object from the pool named after original's object, creating the pool with
    // original as its source when it is new. The result's PoolId is set, then its
    // OnSpawnFromPool runs. Null, with a logged error, when there is no manager or no original.
    template <class T>
    static T* Spawn(T* original) {
        return SpawnInto<T>(original, nullptr);
    }
    template <class T>
    static T* Spawn(T* original, Engine::Transform* parent) {
        return SpawnInto<T>(original, parent);
    }
    template <class T>
    static T* Spawn(T* original, Engine::Vec3 position) {
        T* spawned = SpawnInto<T>(original, nullptr);
        if (spawned) spawned->transform().SetPosition(position);
        return spawned;
    }
    // rotation is in Euler degrees, world space.
    template <class T>
    static T* Spawn(T* original, Engine::Vec3 position, Engine::Vec3 rotation) {
        T* spawned = SpawnInto<T>(original, nullptr);
        if (spawned) {
            spawned->transform().SetPosition(position);
            spawned->transform().SetEulerAngles(rotation);
        }
        return spawned;
    }

    // Gives a pooled object back: its OnReturnToPool runs, then it is detached to the root of
    // its scene, deactivated and queued. An object whose pool does not exist is destroyed; a
    // destroyed object, or one already idle in its pool, is ignored.
    static void ReturnToPool(IPoolObject* poolObject);
    // The same for an object found by its pooled-object component; one without it is destroyed.
    static void ReturnToPool(Engine::GameObject* clone);
    // Creates pool id with original as its source when there is no such pool. A pool whose
    // source has been destroyed takes original as its new source.
    static void VerifyPool(Engine::Component* original, const std::string& id);

    // Null when this manager has no pool of that name.
    const ObjectPool* FindPool(const std::string& id) const;

private:
    template <class T>
    static T* SpawnInto(T* original, Engine::Transform* parent) {
        static_assert(std::is_base_of_v<Engine::Component, T>, "a pooled object is a component");
        static_assert(std::is_base_of_v<IPoolObject, T>, "a pooled object implements IPoolObject");
        std::string id;
        ObjectPool* pool = PoolFor(original, id);
        if (!pool) return nullptr;
        T* spawned = parent ? pool->Get<T>(parent) : pool->Get<T>();
        if (!spawned) return nullptr;
        IPoolObject& pooled = *spawned;
        pooled.SetPoolId(id);
        pooled.OnSpawnFromPool();
        return spawned;
    }
    // The recorded manager's pool for original (made when missing), and its name.
    static ObjectPool* PoolFor(Engine::Component* original, std::string& id);
    void Prewarm();

    static inline Engine::Ref<PoolManager> instance;
    std::map<std::string, ObjectPool> pools;
};

}  // namespace Quellis::Pooling
