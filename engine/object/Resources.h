#pragma once
// Templates (prefabs) by resource path ("Global", "Modal Windows/SimpleModalWindow"). A builder
// registered for a path makes the template once, on first load; instantiating copies it deep.
#include <functional>
#include <map>
#include <string>

#include "engine/object/GameObject.h"

namespace Engine {

class Resources {
public:
    using Builder = std::function<void(GameObject& root)>;

    static Resources& Current();

    void Register(const std::string& path, Builder builder);
    bool IsRegistered(const std::string& path) const;
    // The template for path, built on first use; null with a logged error when none is registered.
    GameObject* Load(const std::string& path);
    // Builds nothing: whether the template exists already.
    bool IsLoaded(const std::string& path) const;

private:
    friend class World;
    std::map<std::string, Builder> builders_;
    std::map<std::string, Ref<GameObject>> templates_;
};

// Deep copy of an object tree (a template or a live object). Handles inside the copy are
// remapped to the copy; handles to anything else are kept. The copy is placed below parent
// (or at the root of the active scene) and comes alive at once unless a build is in progress.
GameObject* Instantiate(const GameObject& source, Transform* parent = nullptr, bool worldPositionStays = false);
// Loads the template at path and instantiates it; null when there is none.
GameObject* InstantiateResource(const std::string& path, Transform* parent = nullptr);

// Destroys at the end of the frame; the object reads as empty through every handle after that.
void Destroy(GameObject* object);
void Destroy(Component* component);
// Destroys after delay seconds of game time.
void Destroy(GameObject* object, float delay);
// Destroys now (tools and tests; never from inside an object's own step).
void DestroyImmediate(GameObject* object);

}  // namespace Engine
