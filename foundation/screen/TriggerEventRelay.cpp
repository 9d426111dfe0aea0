/*
 * Passes the trigger callbacks through Counts, then invokes the matching scene event, which
 * carries no arguments.
 */
#include "foundation/screen/TriggerEventRelay.h"

#include "engine/object/GameObject.h"

bool TriggerEventRelay::Counts(const Engine::Collider2D& other) const {
    // The whole tag must match, letter case included.
    return other.gameObject().tag() == triggerToTag;
}

void TriggerEventRelay::OnTriggerEnter2D(Engine::Collider2D& other) {
    if (Counts(other)) onTriggerEnterEvent.Invoke();
}

void TriggerEventRelay::OnTriggerStay2D(Engine::Collider2D& other) {
    if (Counts(other)) onTriggerStayEvent.Invoke();
}

void TriggerEventRelay::OnTriggerExit2D(Engine::Collider2D& other) {
    if (Counts(other)) onTriggerExitEvent.Invoke();
}
