/*
 * Links a component to its owner for transform and name, and to the current World for enabling and
 * routines. Routines are started and stopped under the component's id. owner_ must be set before
 * transform or GetName is called.
 */
#include "engine/object/Component.h"

#include "engine/object/ComponentAllocator.h"
#include "engine/object/GameObject.h"
#include "engine/time/Routine.h"
#include "engine/object/World.h"

namespace Engine {

// owner_ and the lifecycle flags keep their defaults, so a clone starts unowned, not awake and not
// started.
Component::Component(const Component& other)
    : Object(other),
      cloner_(other.cloner_),
      enabled_(other.enabled_),
      hasUpdate_(other.hasUpdate_),
      hasLateUpdate_(other.hasLateUpdate_) {}

Component::~Component() = default;

void* Component::operator new(std::size_t size) { return ComponentAllocator::Allocate(size); }

void Component::operator delete(void* p, std::size_t size) { ComponentAllocator::Free(p, size); }

Transform& Component::transform() const { return owner_->transform(); }

const std::string& Component::GetName() const { return owner_->GetName(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    World::Current().SetComponentEnabled(*this, enabled);
}

bool Component::isActiveAndEnabled() const { return enabledState_ && !destroyed_; }

RoutineHandle Component::StartRoutine(Routine routine) {
    return World::Current().routines().Start(std::move(routine), GetId());
}

void Component::StopAllRoutines() { World::Current().routines().StopAllOf(GetId()); }

}  // namespace Engine
