/*
 * Pays tickets into the wallet service through a static function, so no live controller is needed.
 */
#include "core/wallet/TicketParticlesController.h"

#include "core/startup/Global.h"
#include "core/wallet/Inventory.h"

namespace Game {

void TicketParticlesController::CreditNow(std::int32_t amount) {
    if (auto* inventory = Global::Get<Inventory>()) inventory->AddTickets(amount);
}

}  // namespace Game
