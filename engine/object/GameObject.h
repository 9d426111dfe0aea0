/*
 * Holds the object tree and the templates that work on it. AddComponent makes a component, stores
 * a function that can copy it later as its exact type, and passes it with two override flags to
 * AttachComponent. The lookups test with dynamic_cast, so asking for a base class finds derived
 * components, and they pass over those waiting for destruction. Upward searches follow parent_,
 * downward ones share FindInChildren. Component's own lookups stand at the end because they need
 * GameObject to be complete.
 */
#pragma once
// A scene object: name, tag, layer, active flag, transform, ordered children and components.
// Objects own their children; scenes own their root objects.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Transform.h"

namespace Engine {

class Scene;

class GameObject final : public Object {
public:
    // A new object at the root of the active scene (or of the scene or template being built),
    // or below parent. Its components' created steps run when it is live and active.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

    ~GameObject() override;

    const std::string& GetName() const override { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    int layer() const { return layer_; }
    // Layers are held in 0 to 31: -1 becomes 0 and 40 becomes 31.
    void SetLayer(int layer) { layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    GameObject* parentObject() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

    // True from the call to Destroy until the object is freed at the end of the frame.
    bool IsDestroying() const { return destroyQueued_; }
    bool IsTemplate() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Transform;
    friend class World;
    friend class Scene;
    friend class Component;
    friend class SceneManager;

    struct Key {};
    friend GameObject* Instantiate(const GameObject& source, Transform* parent, bool worldPositionStays);
    GameObject(const GameObject& source, Key);  // copy of one object, without components or children
    static std::unique_ptr<GameObject> CloneTree(const GameObject& source, GameObject* parent, Scene* scene);

public:
    // Public so that make_unique can call it; the private Key type steers other code away.
    GameObject(Key, std::string name);  // use Create

private:
    void AttachComponent(std::unique_ptr<Component> component, bool hasUpdate, bool hasLateUpdate);
    template <class T, class F>
    static T* FindInChildren(const GameObject& go, bool includeInactive, F&& accept);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroyQueued_ = false;
    bool live_ = false;  // part of a loaded scene and past construction
    Scene* scene_ = nullptr;
    // Not owning; transform_.parent_ points to the same parent's transform, and the two must
    // change together.
    GameObject* parent_ = nullptr;
    // Next to the transform: marking a moved subtree reads the child list of each object.
    std::vector<std::unique_ptr<GameObject>> children_;
    // Bound to this object by reference, so a GameObject must keep its address; holding it through
    // unique_ptr lets the owning vectors grow without moving it.
    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
};

// ---- templates ----

namespace detail {
// The type of &T::Update names the class that declares it: Component if nothing overrides it,
// otherwise T or a class between. The override has to be public and not overloaded for this to
// compile.
template <class T>
constexpr bool OverridesUpdate() {
    return !std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>;
}
template <class T>
constexpr bool OverridesLateUpdate() {
    return !std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>;
}
}  // namespace detail

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    static_assert(std::is_copy_constructible_v<T>, "components are copied when templates are instantiated");
    // T's constructor runs before owner_ is set, so it must not call gameObject() or transform().
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Component* base = raw;
    // Copying through Component alone would lose the T part. The cast holds because this function
    // is stored only in a T and in copies of it.
    base->cloner_ = [](const Component& c) -> std::unique_ptr<Component> {
        return std::make_unique<T>(static_cast<const T&>(c));
    };
    AttachComponent(std::move(component), detail::OverridesUpdate<T>(), detail::OverridesLateUpdate<T>());
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    // Components are tried in the order they were added, whatever their enabled flag.
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyQueued_) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyQueued_) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* go = this; go; go = go->parent_) {
        // Skips the object, not the search: from C under inactive B under active A, C and B are
        // passed over and A is still tested.
        if (!includeInactive && !go->activeInHierarchy()) continue;
        if (T* t = go->GetComponent<T>()) return t;
    }
    return nullptr;
}

// An object's own components are tried before its children's, depth first; accept decides whether
// a match ends the search.
template <class T, class F>
T* GameObject::FindInChildren(const GameObject& go, bool includeInactive, F&& accept) {
    // Drops the whole branch, since nothing below an inactive object is active in the hierarchy.
    if (!includeInactive && !go.activeInHierarchy()) return nullptr;
    for (const auto& c : go.components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyQueued_ && accept(t)) return t;
    for (const auto& child : go.children_)
        if (T* t = FindInChildren<T>(*child, includeInactive, accept)) return t;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    return FindInChildren<T>(*this, includeInactive, [](T*) { return true; });
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    // Returning false refuses each match, so the walk runs on to the end and collects parents
    // before their children.
    FindInChildren<T>(*this, includeInactive, [&out](T* t) {
        out.push_back(t);
        return false;
    });
    return out;
}

// These lookups go through owner_, so they work only once the component is attached.
template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return owner_->GetComponentInParent<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}

}  // namespace Engine
