/*
 * Keeps one template tree per path and offers the free functions that copy or destroy objects. The
 * first load runs the path's builder inside a build aimed at the world's template store, so the
 * objects made there never go live; later loads return the same tree. Destruction is handed to the
 * current world, which queues it or does it at once.
 */
#include "engine/object/Resources.h"

#include "engine/base/Log.h"
#include "engine/object/Scene.h"
#include "engine/object/World.h"

namespace Engine {

Resources& Resources::Current() { return World::Current().resources(); }

void Resources::Register(const std::string& path, Builder builder) { builders_[path] = std::move(builder); }

bool Resources::IsRegistered(const std::string& path) const { return builders_.count(path) != 0; }

bool Resources::IsLoaded(const std::string& path) const {
    auto it = templates_.find(path);
    return it != templates_.end() && it->second;
}

GameObject* Resources::Load(const std::string& path) {
    // An entry whose template has since been destroyed holds an empty handle, so the builder runs
    // again.
    if (auto it = templates_.find(path); it != templates_.end() && it->second) return it->second.Get();
    auto b = builders_.find(path);
    if (b == builders_.end()) {
        Log::Error("There is no resource at path: " + path);
        return nullptr;
    }
    World& world = World::Current();
    const auto slash = path.find_last_of('/');
    // "Modal Windows/SimpleModalWindow" names the root "SimpleModalWindow"; a path without a slash
    // is used whole.
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // A copy, so a builder that registers its own path again does not replace the function being
    // run.
    Builder builder = b->second;
    world.BeginBuild(&world.TemplateStore());
    GameObject* root = GameObject::Create(name);
    builder(*root);
    world.EndBuild();
    templates_[path] = Ref<GameObject>(root);
    return root;
}

GameObject* InstantiateResource(const std::string& path, Transform* parent) {
    GameObject* t = Resources::Current().Load(path);
    return t ? Instantiate(*t, parent) : nullptr;
}

void Destroy(GameObject* object) {
    if (object) World::Current().QueueDestroy(*object);
}

void Destroy(Component* component) {
    if (component) World::Current().QueueDestroy(*component);
}

void Destroy(GameObject* object, float delay) {
    if (!object) return;
    // A handle waits instead of the pointer, as the object may be gone when the delay ends.
    Ref<GameObject> ref(object);
    Scheduler::DelayedCall(delay, [ref] {
        if (ref) Destroy(ref.Get());
    }, object);
}

void DestroyImmediate(GameObject* object) {
    if (object) World::Current().DestroyNow(*object);
}

}  // namespace Engine
