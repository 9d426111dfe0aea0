/*
 * Drives an item's lights from two sources, a tap and a change in the time of day, which both end
 * in Refresh. Setup must run first: it collects the light objects, subscribes to the controller
 * and raises isReady, without which Refresh returns at once. A tap still flips isLightOn before
 * that, and the next effective refresh applies it.
 */
#include "world/entities/EntityLightToggle.h"

#include "engine/object/GameObject.h"
#include "world/colliders/PlacementAreaCollider.h"
#include "world/daycycle/DayTimeController.h"
#include "world/daycycle/LightObject.h"
#include "world/entities/Entity.h"
#include "world/entities/EntityAutoUnlitAtDark.h"

namespace Game {

void EntityLightToggle::Setup(Game::Entity* owner) {
    lightObjects.clear();
    for (LightObject* light : gameObject().GetComponentsInChildren<LightObject>(true)) lightObjects.emplace_back(light);
    autoUnlitAtDark = GetComponent<EntityAutoUnlitAtDark>();
    if (DayTimeController* controller = DayTimeController::Instance()) {
        // Set up again (a rebuilt item): one subscription at a time.
        if (DayTimeController* previous = dayTimeController.Get()) previous->onDayTimeChanged.Remove(dayTimeSubscription);
        // Replaced after the removal above, because the old subscription id belongs to the
        // previous controller.
        dayTimeController = controller;
        dayTimeSubscription =
            controller->onDayTimeChanged.Subscribe(*this, [this](DayTimeType t) { OnDayTimeChanged(t); });
    }
    entity = owner;
    isReady = true;
}

void EntityLightToggle::OnDayTimeChanged(DayTimeType dayTime) {
    // The optional starts empty, so the first notice gets through whatever the time; repeats of
    // the same time stop here.
    if (refreshedAt == dayTime) return;
    refreshedAt = dayTime;
    Refresh();
}

void EntityLightToggle::Refresh() {
    if (!isReady) return;
    Game::Entity* e = entity.Get();
    if (!e) return;
    for (const auto& area : e->PlacementAreaColliders())
        if (PlacementAreaCollider* a = area.Get()) a->RefreshLight(isLightOn);
    if (EntityAutoUnlitAtDark* glow = autoUnlitAtDark.Get()) glow->Refresh(isLightOn);
    for (const auto& light : lightObjects)
        if (LightObject* l = light.Get()) l->gameObject().SetActive(isLightOn);
}

void EntityLightToggle::Interact() {
    isLightOn = !isLightOn;
    Refresh();
}

void EntityLightToggle::OnDestroy() {
    // The callback captures this, so it must not outlive the component.
    if (DayTimeController* controller = dayTimeController.Get()) controller->onDayTimeChanged.Remove(dayTimeSubscription);
    dayTimeSubscription = 0;
}

}  // namespace Game
