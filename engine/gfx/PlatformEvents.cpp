#include "engine/gfx/PlatformEvents.h"

#include "engine/object/World.h"

namespace Engine {

PlatformEvents::PlatformEvents() {
    hook_ = World::Current().AddHook(World::Hook::Input, [this] { InputStep(); });
}

PlatformEvents::~PlatformEvents() {
    // The world destroys its systems while it is still the current one.
    if (World* w = World::CurrentOrNull()) w->RemoveHook(hook_);
}

PlatformEvents& PlatformEvents::Current() { return World::Current().GetSystem<PlatformEvents>(); }

PlatformEvents* PlatformEvents::Find() {
    World* w = World::CurrentOrNull();
    return w ? w->FindSystem<PlatformEvents>() : nullptr;
}

void PlatformEvents::Push(const SDL_Event& event) { queue_.push_back(event); }

void PlatformEvents::InputStep() {
    onInputStep.Invoke(World::Current().clock().frameCount);
    // By index and by copy: a handler may push more, which moves the storage.
    while (next_ < queue_.size()) {
        const SDL_Event event = queue_[next_++];
        onEvent.Invoke(event);
    }
    queue_.clear();
    next_ = 0;
}

}  // namespace Engine
