#pragma once
// The ticket counter's particle target; the latest one created is the instance.
#include "core/wallet/AbstractParticleTarget.h"
#include "engine/base/Ref.h"

namespace Game {

class TicketParticleTarget : public AbstractParticleTarget {
public:
    static TicketParticleTarget* Instance() { return instance.Get(); }
    void Awake() override { instance = this; }

private:
    static inline Engine::Ref<TicketParticleTarget> instance;
};

}  // namespace Game
