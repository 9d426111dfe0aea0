#pragma once
// The coin counter's particle target; the latest one created is the instance.
#include "core/wallet/AbstractParticleTarget.h"
#include "engine/base/Ref.h"

namespace Game {

class CoinParticleTarget : public AbstractParticleTarget {
public:
    static CoinParticleTarget* Instance() { return instance.Get(); }
    void Awake() override { instance = this; }

private:
    static inline Engine::Ref<CoinParticleTarget> instance;
};

}  // namespace Game
