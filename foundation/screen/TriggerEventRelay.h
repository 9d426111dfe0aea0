#pragma once
// Turns the 2D trigger contacts of its object with objects of one tag into scene events:
// when a contact begins, on every physics step while it lasts, and when it ends.
#include <string>

#include "engine/base/Event.h"
#include "engine/object/Component.h"
#include "engine/physics/Collider2D.h"

class TriggerEventRelay : public Engine::Component, public Engine::ITriggerListener2D {
public:
    std::string triggerToTag;
    Engine::Event<> onTriggerEnterEvent;
    Engine::Event<> onTriggerStayEvent;
    Engine::Event<> onTriggerExitEvent;

    void OnTriggerEnter2D(Engine::Collider2D& other) override;
    void OnTriggerStay2D(Engine::Collider2D& other) override;
    void OnTriggerExit2D(Engine::Collider2D& other) override;

private:
    bool Counts(const Engine::Collider2D& other) const;
};
