#pragma once
// One pool: the idle objects, first in first out, and the source object copied when none is
// idle. Entries are handles, so an object destroyed while idle reads as empty and is skipped.
#include <deque>

#include "engine/object/Component.h"
#include "engine/base/Ref.h"
#include "engine/object/Transform.h"
#include "foundation/pooling/IPoolObject.h"

namespace Quellis::Pooling {

class ObjectPool {
public:
    explicit ObjectPool(Engine::Component* original);

    // Puts obj at the back of the queue (the manager has made it idle already).
    void Pool(IPoolObject* obj);

    // The front idle object, activated; it stays at the scene root where it was given back.
    // With none idle, a copy of the source at the root, kept across scene changes (it joins the
    // queue only when given back). Null, with a logged error, when the object is not a T or
    // there is nothing left to copy; nothing is taken from the queue then.
    template <class T>
    T* Get() {
        return dynamic_cast<T*>(Take(nullptr, &IsA<T>));
    }
    // The same, under parent: an idle object moves there keeping its world placement before it
    // is activated; a new copy is made directly under parent with the source's local placement
    // and belongs to the parent's scene. A null parent is the same as Get().
    template <class T>
    T* Get(Engine::Transform* parent) {
        return dynamic_cast<T*>(Take(parent, &IsA<T>));
    }

    // Whether c is idle in this pool.
    bool Contains(const Engine::Component* c) const;
    const std::deque<Engine::Ref<Engine::Component>>& Objects() const { return objects; }
    // Null once the source object has been destroyed.
    Engine::Component* Original() const;
    void SetOriginal(Engine::Component* source) { original = source; }

private:
    using TypeTest = bool (*)(const Engine::Component*);
    template <class T>
    static bool IsA(const Engine::Component* c) {
        return dynamic_cast<const T*>(c) != nullptr;
    }
    Engine::Component* Take(Engine::Transform* parent, TypeTest isWanted);

    std::deque<Engine::Ref<Engine::Component>> objects;
    Engine::Ref<Engine::Component> original;
};

}  // namespace Quellis::Pooling
