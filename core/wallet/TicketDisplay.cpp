#include "core/wallet/TicketDisplay.h"

#include <string>

#include "core/startup/Global.h"
#include "core/wallet/Inventory.h"

namespace Game {

void TicketDisplay::Awake() {
    auto* inventory = Global::Get<Inventory>();
    if (!inventory) return;
    // Bound to this object: the subscriptions end when the display is destroyed.
    inventory->onTicketsAmountChanged.Subscribe(*this, [this] { Refresh(); });
    inventory->onTicketsAdded.Subscribe(*this, [this] { Animate(); });
}

void TicketDisplay::Start() { Refresh(); }

void TicketDisplay::Refresh() {
    auto* inventory = Global::Get<Inventory>();
    if (label && inventory) label->SetText(std::to_string(inventory->Tickets()));
}

void TicketDisplay::Animate() {
    if (animation) animation->Animate();
}

}  // namespace Game
