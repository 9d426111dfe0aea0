#pragma once
// One pooled reward effect: a burst of UI particles flying to a counter. Every arrival calls
// the callback given to Setup; after the last one the effect goes back to its pool.
//
// Units still in flight when the effect dies (a scene change, quitting) or is taken back
// early are handed to the undelivered callback at once, so a reward is never lost.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/object/Component.h"
#include "engine/base/Ref.h"
#include "engine/object/GameObject.h"
#include "engine/ui/UIParticles.h"
#include "foundation/pooling/IPoolObject.h"

namespace Game {

class VortexUIParticle : public Engine::Component, public Quellis::Pooling::IPoolObject {
public:
    Engine::Ref<Engine::UIParticles> emitter;  // found below this object when created
    // The particle picture, loaded when created if the emitter has none ("art/wallet/coin.svg").
    std::string artPath;
    std::int32_t amount = 0;
    std::function<void()> onAnyFinished;
    std::function<void(std::int32_t)> onUndelivered;
    std::string poolId;

    void Awake() override;
    void OnDestroy() override;

    void Setup(std::int32_t amount, Engine::GameObject* target, std::function<void()> onAnyFinished,
               std::function<void(std::int32_t)> onUndelivered = {});
    void OnAnyFinished();
    void OnFinished();
    // Units of the current burst that have not arrived yet.
    std::int32_t Undelivered() const { return running ? amount - delivered : 0; }

    const std::string& PoolId() const override { return poolId; }
    void SetPoolId(std::string id) override { poolId = std::move(id); }
    void OnSpawnFromPool() override {}
    void OnReturnToPool() override;

private:
    void HandOverUndelivered();

    std::int32_t delivered = 0;
    bool running = false;
};

}  // namespace Game
