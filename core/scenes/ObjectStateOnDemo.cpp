/*
 * Compares the demo switch with enableIfDemo once, in Awake: equal values show the target,
 * different ones hide it.
 */
#include "core/scenes/ObjectStateOnDemo.h"

#include "core/startup/Global.h"

namespace Game {

void ObjectStateOnDemo::Awake() {
    Engine::GameObject* t = target ? target.Get() : &gameObject();
    t->SetActive(Global::DemoSettings().isEnabled == enableIfDemo);
}

}  // namespace Game
