/*
 * Keeps a list of components with the client to call for each, and walks it whenever the world's
 * animation hook runs. While a walk is in progress, joins wait in a second list and leaves only
 * blank their entry, so the walked list neither grows nor shifts under the index. After the walk
 * the blanks are erased and the waiting entries appended, which keeps the order of joining.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/object/World.h"

namespace Engine {

AnimationSystem::AnimationSystem() : world_(&World::Current()) {
    hook_ = world_->AddHook(World::Hook::Animation, [this] { Step(); });
}

AnimationSystem::~AnimationSystem() {
    // world_ is a plain pointer, so it is followed only while that same world is still the current
    // one.
    if (World::CurrentOrNull() == world_) world_->RemoveHook(hook_);
}

AnimationSystem& AnimationSystem::Current() { return World::Current().GetSystem<AnimationSystem>(); }

AnimationSystem* AnimationSystem::Find() {
    World* world = World::CurrentOrNull();
    return world ? world->FindSystem<AnimationSystem>() : nullptr;
}

void AnimationSystem::Add(Component& component, Client& client) {
    // Dropping an earlier entry first keeps a component from being listed, and so stepped, twice.
    Remove(component);
    (stepping_ ? added_ : entries_).push_back({Ref<Component>(&component), &client});
}

void AnimationSystem::Remove(const Component& component) {
    const ObjectId id = component.GetId();
    std::erase_if(added_, [id](const Entry& e) { return e.component.Id() == id; });
    for (Entry& e : entries_)
        if (e.component.Id() == id) {
            // Only marked while stepping, so the walk in progress keeps its place.
            e.component.Reset();
            e.client = nullptr;
            holes_ = true;
        }
    if (!stepping_ && holes_) {
        std::erase_if(entries_, [](const Entry& e) { return e.client == nullptr; });
        holes_ = false;
    }
}

void AnimationSystem::Step() {
    if (stepping_) return;
    const Clock& clock = world_->clock();
    stepping_ = true;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry e = entries_[i];
        if (e.client && e.component.Get()) {
            e.client->StepAnimation(clock);
        } else {
            holes_ = true;
        }
    }
    stepping_ = false;
    if (holes_) {
        // Also drops components that were destroyed without a Remove.
        std::erase_if(entries_, [](const Entry& e) { return e.client == nullptr || !e.component.Get(); });
        holes_ = false;
    }
    for (Entry& e : added_) entries_.push_back(e);
    added_.clear();
}

std::size_t AnimationSystem::Count() const {
    std::size_t n = added_.size();
    for (const Entry& e : entries_)
        if (e.client && e.component.Get()) ++n;
    return n;
}

}  // namespace Engine
