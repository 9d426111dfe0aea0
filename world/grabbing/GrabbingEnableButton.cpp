/*
 * Keeps a button and the scene's grabber in step. A click only asks the grabber to flip its state;
 * the icon follows from the grabber's state event, so it also changes when something else switches
 * grabbing.
 */
#include "world/grabbing/GrabbingEnableButton.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "world/grabbing/Grabber.h"

namespace Game {

void GrabbingEnableButton::Awake() {
    button = GetComponentInChildren<Engine::Button>(true);
    if (Engine::Button* b = button.Get()) b->onClick.Subscribe(*this, [this] { Toggle(); });
    Subscribe();
}

// The grabber may be made after the button when a scene is built in another order.
void GrabbingEnableButton::Start() {
    Subscribe();
    const Grabber* g = grabber.Get();
    Refresh(g && g->IsGrabbingActive());
}

void GrabbingEnableButton::Subscribe() {
    // Awake, Start and Toggle all come through here, so this check prevents a second subscription,
    // while a missing grabber is simply looked for again next time.
    if (grabber) return;
    Grabber* g = Grabber::Instance();
    if (!g) return;
    grabber = g;
    stateSubscription = g->onActiveStateChanged.Subscribe(*this, [this](bool value) { Refresh(value); });
}

void GrabbingEnableButton::OnDestroy() {
    if (Grabber* g = grabber.Get()) g->onActiveStateChanged.Remove(stateSubscription);
}

void GrabbingEnableButton::Toggle() {
    Subscribe();
    if (Grabber* g = grabber.Get()) g->SetActive(!g->IsGrabbingActive());
}

void GrabbingEnableButton::Refresh(bool isActive) {
    if (Engine::Image* image = icon.Get()) image->SetSprite(isActive ? enabledIcon : disabledIcon);
}

}  // namespace Game
