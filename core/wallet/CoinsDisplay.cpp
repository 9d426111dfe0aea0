#include "core/wallet/CoinsDisplay.h"

#include <string>

#include "core/startup/Global.h"
#include "core/wallet/Inventory.h"

namespace Game {

void CoinsDisplay::Awake() {
    auto* inventory = Global::Get<Inventory>();
    if (!inventory) return;
    // Bound to this object: the subscriptions end when the display is destroyed.
    inventory->onCoinsAmountChanged.Subscribe(*this, [this] { Refresh(); });
    inventory->onCoinsAdded.Subscribe(*this, [this] { Animate(); });
}

void CoinsDisplay::Start() { Refresh(); }

void CoinsDisplay::Refresh() {
    auto* inventory = Global::Get<Inventory>();
    if (label && inventory) label->SetText(std::to_string(inventory->Coins()));
}

void CoinsDisplay::Animate() {
    if (animation) animation->Animate();
}

}  // namespace Game
