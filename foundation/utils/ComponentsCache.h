#pragma once
// A run-wide table that remembers, per object and per component type, the component found
// there, so the grabbing, placement and pooling paths turn repeated searches into lookups.
#include <typeindex>
#include <unordered_map>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/base/Object.h"
#include "engine/base/Ref.h"

namespace Quellis::Utils::Common {

class ComponentsCache : public Engine::Component {
public:
    struct Entry {
        Engine::Ref<Engine::Component> component;
        bool found = false;  // a component was stored (it may have been destroyed since)
    };
    using TypeTable = std::unordered_map<std::type_index, Entry>;
    // Keyed by object id: ids are never reused, so no entry can answer for another object.
    static std::unordered_map<Engine::ObjectId, TypeTable, Engine::ObjectIdHash>& cachedObjects();

    template <class T>
    T* GetComponentFrom(Engine::GameObject* object) {
        if (!object || !Engine::IsAlive(object->GetId())) return nullptr;
        TypeTable& types = cachedObjects()[object->GetId()];
        const std::type_index key(typeid(T));
        auto it = types.find(key);
        if (it == types.end()) it = types.emplace(key, Lookup<T>(*object)).first;
        Entry& entry = it->second;
        // A stored component is returned as it is; once destroyed it reads as empty, and the
        // caller's aliveness test fails, as it should.
        if (entry.found) return entry.component ? dynamic_cast<T*>(entry.component.Get()) : nullptr;
        entry = Lookup<T>(*object);  // absent until now: ask again at every call
        return entry.found ? dynamic_cast<T*>(entry.component.Get()) : nullptr;
    }

private:
    template <class T>
    static Entry Lookup(Engine::GameObject& object) {
        T* t = object.GetComponent<T>();
        auto* c = dynamic_cast<Engine::Component*>(t);
        return Entry{Engine::Ref<Engine::Component>(c), c != nullptr};
    }
};

class ComponentsCacheManager {
public:
    // The host component; made again (on a new object named "ComponentsCache") after the old
    // one went with its scene. The table itself is static and survives.
    static ComponentsCache* Cache();

    template <class T>
    static T* GetCachedComponent(Engine::GameObject* object) {
        return Cache()->GetComponentFrom<T>(object);
    }

private:
    static inline Engine::Ref<ComponentsCache> cacheInstance;
};

}  // namespace Quellis::Utils::Common
