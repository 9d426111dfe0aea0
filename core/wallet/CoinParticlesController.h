#pragma once
// Flies coins to the coin counter; each arrival credits one coin.
#include <cstdint>

#include "core/wallet/AbstractParticlesController.h"
#include "core/wallet/CoinParticleTarget.h"

namespace Game {

class CoinParticlesController : public AbstractParticlesController<CoinParticleTarget> {
public:
    CoinParticleTarget* ParticleTarget() const override { return CoinParticleTarget::Instance(); }
    void OnSingleParticleArrive() override { CreditNow(1); }
    CreditFunction Credit() const override { return &CreditNow; }

    static void CreditNow(std::int32_t amount);
};

}  // namespace Game
