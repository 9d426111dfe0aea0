/*
 * Puts arrived coins into the wallet through Inventory::AddCoins; without an inventory service
 * nothing is credited.
 */
#include "core/wallet/CoinParticlesController.h"

#include "core/startup/Global.h"
#include "core/wallet/Inventory.h"

namespace Game {

void CoinParticlesController::CreditNow(std::int32_t amount) {
    if (auto* inventory = Global::Get<Inventory>()) inventory->AddCoins(amount);
}

}  // namespace Game
