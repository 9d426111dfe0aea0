#pragma once

namespace Game {

// A tap behaviour of an item; the item runs all of its behaviours in component order.
class IInteractable {
public:
    virtual ~IInteractable() = default;
    virtual void Interact() = 0;
};

}  // namespace Game
