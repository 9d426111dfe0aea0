/*
 * Listens to the grabber's two events and passes the touched item to
 * HiddenObjectsController::RegisterFoundEntity, which decides whether it is a new find. Awake and
 * Start both try to subscribe, and OnDestroy takes the same two subscriptions off again.
 */
#include "level/hidden/HiddenFinder.h"

#include "core/startup/Global.h"
#include "level/hidden/HiddenElement.h"
#include "level/hidden/HiddenObjectsController.h"
#include "world/entities/Entity.h"
#include "world/entities/Grabbable.h"
#include "world/grabbing/Grabber.h"

namespace Game::Scripts::HiddenSystem {

void HiddenFinder::Awake() { Subscribe(); }

// The grabber may be made after the finder in the same scene.
void HiddenFinder::Start() { Subscribe(); }

void HiddenFinder::Subscribe() {
    // A held grabber means an earlier attempt succeeded; subscribing again would handle each tap
    // twice and overwrite the ids that OnDestroy needs.
    if (grabber) return;
    Grabber* g = Grabber::Instance();
    if (!g) return;
    grabber = g;
    quickPressedId = g->onQuickPressed.Subscribe(*this, [this](Entity& entity) { Find(entity); });
    grabbedId = g->onGrabbed.Subscribe(*this, [this] {
        // This event carries no item, so the one in hand is read from the grabber; with nothing
        // held there is no find.
        Grabber* current = grabber.Get();
        Grabbable* grabbed = current ? current->CurrentGrabbedElement() : nullptr;
        if (Entity* entity = grabbed ? grabbed->Entity() : nullptr) Find(*entity);
    });
}

void HiddenFinder::OnDestroy() {
    if (Grabber* g = grabber.Get()) {
        g->onQuickPressed.Remove(quickPressedId);
        g->onGrabbed.Remove(grabbedId);
    }
    grabber.Reset();
}

void HiddenFinder::Find(Entity& entity) {
    if (Global::GameState() != GameState::Gameplay) return;
    HiddenElement* element = HiddenElement::For(entity);
    HiddenObjectsController* controller = HiddenObjectsController::Instance();
    if (!controller || !element) return;
    if (Entity* item = element->Entity()) controller->RegisterFoundEntity(*item);
}

}  // namespace Game::Scripts::HiddenSystem
