/*
 * Builds objects, copies whole trees of them and hooks both into a parent or a scene. Create and
 * Instantiate pick the scene the same way: the parent's, else the build target, the active scene
 * or the persistent one. Ownership moves into children_ or roots_, so the raw pointer returned is
 * not the caller's to delete. Instantiate reserves ids for the tree, clones it, and only then
 * deals with live flags, position and activation.
 */
#include "engine/object/GameObject.h"

#include "engine/base/Log.h"
#include "engine/object/Scene.h"
#include "engine/object/Resources.h"
#include "engine/object/World.h"

namespace Engine {

GameObject::GameObject(Key, std::string name) : name_(std::move(name)) {}

// live_, destroyQueued_, parent and scene keep their defaults; CloneTree links the copy. Local
// transform values are copied one by one because transform_ stays bound to its own object.
GameObject::GameObject(const GameObject& source, Key)
    : Object(source),
      name_(source.name_),
      tag_(source.tag_),
      layer_(source.layer_),
      activeSelf_(source.activeSelf_) {
    transform_.localPosition_ = source.transform_.localPosition_;
    transform_.localEuler_ = source.transform_.localEuler_;
    transform_.localScale_ = source.transform_.localScale_;
}

// Without the explicit clears, members would go in reverse order of declaration, components_
// before children_.
GameObject::~GameObject() {
    // Children first, then components, each releasing its id.
    children_.clear();
    components_.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    World& world = World::Current();
    auto owned = std::make_unique<GameObject>(Key{}, std::move(name));
    GameObject* go = owned.get();
    if (parent) {
        GameObject& p = parent->gameObject();
        go->parent_ = &p;
        go->transform_.parent_ = &p.transform_;
        go->scene_ = p.scene_;
        go->live_ = p.live_;
        p.children_.push_back(std::move(owned));
    } else {
        Scene* target = world.BuildTarget();
        if (!target) target = world.scenes().ActiveScene();
        if (!target) target = &world.scenes().PersistentScene();  // between scenes (shutting down)
        go->scene_ = target;
        target->roots_.push_back(std::move(owned));
        if (target->isUnloading()) {
            // Made by a destroy step of the scene that is going: it goes with the scene.
        } else if (world.IsBuilding()) {
            world.MakeLive(*go);  // recorded; made live when the build ends
        } else {
            go->live_ = true;
        }
    }
    return go;
}

namespace {

// Ids are paired for the whole source tree before the first copy, so the new id of a later sibling
// is known while an earlier one is copied. Parts that CloneTree leaves out get one too.
void ReserveIds(const GameObject& src, CloneContext& ctx) {
    ctx.Map(src.GetId(), ObjectRegistry::Instance().Reserve());
    for (const auto& c : src.components()) ctx.Map(c->GetId(), ObjectRegistry::Instance().Reserve());
    for (const auto& child : src.children()) ReserveIds(*child, ctx);
}

}  // namespace

std::unique_ptr<GameObject> GameObject::CloneTree(const GameObject& source, GameObject* parent, Scene* scene) {
    // The copying constructor is private, out of make_unique's reach.
    auto copy = std::unique_ptr<GameObject>(new GameObject(source, Key{}));
    copy->parent_ = parent;
    copy->transform_.parent_ = parent ? &parent->transform_ : nullptr;
    copy->scene_ = scene;
    for (const auto& c : source.components_) {
        // Neither a component waiting for destruction nor one without a cloner_, which
        // AddComponent sets, is copied.
        if (c->destroyQueued_ || !c->cloner_) continue;
        std::unique_ptr<Component> cc = c->cloner_(*c);
        cc->owner_ = copy.get();
        copy->components_.push_back(std::move(cc));
    }
    for (const auto& child : source.children_) {
        if (child->destroyQueued_) continue;
        copy->children_.push_back(CloneTree(*child, copy.get(), scene));
    }
    return copy;
}

GameObject* Instantiate(const GameObject& source, Transform* parent, bool worldPositionStays) {
    World& world = World::Current();
    Scene* scene = nullptr;
    GameObject* parentObject = parent ? &parent->gameObject() : nullptr;
    if (parentObject) {
        scene = parentObject->scene_;
    } else {
        scene = world.BuildTarget();
        if (!scene) scene = world.scenes().ActiveScene();
        if (!scene) scene = &world.scenes().PersistentScene();
    }
    const Vec3 worldPos = source.transform_.position();
    std::unique_ptr<GameObject> copy;
    {
        CloneContext ctx;
        ReserveIds(source, ctx);
        copy = GameObject::CloneTree(source, parentObject, scene);
    }
    GameObject* raw = copy.get();
    if (parentObject) {
        raw->live_ = parentObject->live_;
        parentObject->children_.push_back(std::move(copy));
    } else {
        scene->roots_.push_back(std::move(copy));
        if (scene->isUnloading()) {
            // Goes with the scene that is unloading, never alive.
        } else if (world.IsBuilding()) {
            world.MakeLive(*raw);
        } else {
            raw->live_ = true;
        }
    }
    if (raw->live_) {
        // CloneTree leaves live_ false throughout, so the flag is carried to every descendant
        // here.
        std::vector<GameObject*> stack{raw};
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            g->live_ = true;
            for (auto& c : g->children_) stack.push_back(c.get());
        }
    }
    // Puts the copy back at the source's world position, which its copied local position may miss
    // under another parent.
    if (worldPositionStays) raw->transform_.SetPosition(worldPos);
    // Comes last, when the copy is linked, marked live and placed.
    if (raw->live_ && raw->activeInHierarchy()) world.ApplyActiveChange(*raw, false);
    return raw;
}

bool GameObject::activeInHierarchy() const {
    // One inactive ancestor is enough: an object with its own flag set below an inactive parent
    // gives false.
    for (const GameObject* g = this; g; g = g->parent_)
        if (!g->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    World::Current().SetObjectActive(*this, active);
}

bool GameObject::IsTemplate() const { return scene_ && scene_->isTemplateStore_; }

// The owner and both update flags are set before the World is told, so it gets a complete
// component.
void GameObject::AttachComponent(std::unique_ptr<Component> component, bool hasUpdate, bool hasLateUpdate) {
    Component* c = component.get();
    c->owner_ = this;
    c->hasUpdate_ = hasUpdate;
    c->hasLateUpdate_ = hasLateUpdate;
    components_.push_back(std::move(component));
    World::Current().OnComponentAttached(*c);
}

}  // namespace Engine
