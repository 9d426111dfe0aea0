#pragma once
// A clickable control: click listeners, an interactable switch and a programmatic click.
#include "engine/Component.h"
#include "engine/Event.h"

namespace Engine {

class Button : public Component {
public:
    Event<> onClick;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }

    // Presses the button as a pointer click would: only while interactable and active.
    void Click() {
        if (interactable_ && isActiveAndEnabled()) onClick.Invoke();
    }

private:
    bool interactable_ = true;
};

}  // namespace Engine
