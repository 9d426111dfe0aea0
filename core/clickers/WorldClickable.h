#pragma once
// Something in the world that reacts to the pointer without being an item: a character that
// talks when tapped, a marker, a button drawn in the world. It needs a collider on its object;
// the scene's WorldClicker finds it under the cursor and tells it about hover and clicks.
// Each moment raises a code event (for other components) and then a scene event (for
// designers). An inactive target, or one blocked in a demo build, stays silent.
#include "engine/base/Event.h"
#include "engine/object/Component.h"

namespace Game {

class WorldClickable : public Engine::Component {
public:
    // Scene events.
    Engine::Event<> onEnteredEvent;
    Engine::Event<> onExitedEvent;
    Engine::Event<> onClickedEvent;
    bool blockOnDemo = false;  // does nothing in a demo build

    // Code events.
    Engine::Event<> onEntered;
    Engine::Event<> onExited;
    Engine::Event<> onClicked;

    bool IsActive() const { return isActive; }
    void SetIsActive(bool value) { isActive = value; }
    bool ShouldBlock() const;

    void Enter();
    void Exit();
    // On touch there is no hover after a tap: a click also ends with an exit.
    void Click();

private:
    bool Reacts() const { return isActive && !ShouldBlock(); }

    bool isActive = true;
};

}  // namespace Game
