#include "foundation/pooling/ObjectPool.h"

#include <string>
#include <typeinfo>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/base/Log.h"
#include "engine/object/Resources.h"
#include "engine/object/Scene.h"

namespace Quellis::Pooling {

namespace {

// Alive and not waiting for its end-of-frame destruction: handing out or copying an object
// that is about to vanish would give the caller a handle that empties behind its back.
bool IsUsable(const Engine::Component* c) { return c && !c->gameObject().IsDestroying(); }

// The component of copy that stands for source on the object copied from. Copies keep the
// component order, so the same index among live components answers; the type is checked in
// case a component of the copy removed itself while it woke up.
Engine::Component* Counterpart(const Engine::Component& source, const Engine::GameObject& copy) {
    const std::vector<Engine::Component*> from = source.gameObject().GetComponents<Engine::Component>();
    const std::vector<Engine::Component*> to = copy.GetComponents<Engine::Component>();
    const std::type_info& wanted = typeid(source);
    for (std::size_t i = 0; i < from.size(); ++i) {
        if (from[i] != &source) continue;
        if (i < to.size()) {
            const Engine::Component& candidate = *to[i];
            if (typeid(candidate) == wanted) return to[i];
        }
        break;
    }
    for (Engine::Component* c : to) {
        const Engine::Component& candidate = *c;
        if (typeid(candidate) == wanted) return c;
    }
    return nullptr;
}

}  // namespace

ObjectPool::ObjectPool(Engine::Component* source) : original(source) {}

void ObjectPool::Pool(IPoolObject* obj) {
    if (Engine::Component* c = obj ? obj->AsComponent() : nullptr) objects.emplace_back(c);
}

bool ObjectPool::Contains(const Engine::Component* c) const {
    if (!c) return false;
    for (const auto& ref : objects)
        if (ref.Id() == c->GetId()) return true;
    return false;
}

Engine::Component* ObjectPool::Original() const { return original.Get(); }

Engine::Component* ObjectPool::Take(Engine::Transform* parent, TypeTest isWanted) {
    while (!objects.empty()) {
        Engine::Component* idle = objects.front().Get();
        if (!IsUsable(idle)) {
            // Went with an unloaded scene or was destroyed by someone else while it waited.
            objects.pop_front();
            Engine::Log::Warning("A pooled object was destroyed while idle; it is dropped from its pool");
            continue;
        }
        if (!isWanted(idle)) {
            Engine::Log::Error("The idle object of this pool is not of the type asked for; nothing is spawned",
                               idle->GetName());
            return nullptr;
        }
        objects.pop_front();
        Engine::GameObject& go = idle->gameObject();
        if (parent) go.transform().SetParent(parent, true);
        go.SetActive(true);
        return idle;
    }

    Engine::Component* source = original.Get();
    if (!IsUsable(source)) {
        Engine::Log::Error("The pool's source object is gone; there is nothing to copy");
        return nullptr;
    }
    if (!isWanted(source)) {
        Engine::Log::Error("The pool's source object is not of the type asked for; nothing is spawned",
                           source->GetName());
        return nullptr;
    }
    Engine::GameObject* copy = Engine::Instantiate(source->gameObject(), parent);
    if (!copy) return nullptr;
    if (!parent) Engine::SceneManager::DontDestroyOnLoad(copy);
    Engine::Component* made = Counterpart(*source, *copy);
    if (!made) {
        Engine::Log::Error("The copy lost the pooled component of its source; it is removed", copy->GetName());
        Engine::Destroy(copy);
    }
    return made;
}

}  // namespace Quellis::Pooling
