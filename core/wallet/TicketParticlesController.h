#pragma once
// Flies tickets to the ticket counter; each arrival credits one ticket.
#include <cstdint>

#include "core/wallet/AbstractParticlesController.h"
#include "core/wallet/TicketParticleTarget.h"

namespace Game {

class TicketParticlesController : public AbstractParticlesController<TicketParticleTarget> {
public:
    TicketParticleTarget* ParticleTarget() const override { return TicketParticleTarget::Instance(); }
    void OnSingleParticleArrive() override { CreditNow(1); }
    CreditFunction Credit() const override { return &CreditNow; }

    static void CreditNow(std::int32_t amount);
};

}  // namespace Game
