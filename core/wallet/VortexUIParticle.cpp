/*
 * Runs one burst of reward particles and keeps count of the units already paid. Setup starts the
 * emitter, each counted arrival pays one unit through the first callback, and the end of the burst
 * sends the effect back to its pool. A new Setup, a return to the pool and destruction all go
 * through HandOverUndelivered, which pays whatever is left in a single call.
 */
#include "core/wallet/VortexUIParticle.h"

#include "engine/object/GameObject.h"
#include "engine/base/Log.h"
#include "engine/gfx/GraphicsDevice.h"
#include "engine/render/Sprite.h"
#include "foundation/pooling/PoolManager.h"

namespace Game {

void VortexUIParticle::Awake() {
    if (!emitter) emitter = gameObject().GetComponentInChildren<Engine::UIParticles>(true);
    if (!emitter) {
        Engine::Log::Error("A reward effect without a UI particle emitter below it", gameObject().GetName());
        return;
    }
    if (!emitter->sprite && !artPath.empty() && Engine::Gfx::GraphicsDevice::Current())
        emitter->sprite = Engine::Sprite::Load(artPath);
    emitter->onParticleArrived.Subscribe(*this, [this] { OnAnyFinished(); });
    emitter->onAllArrived.Subscribe(*this, [this] { OnFinished(); });
}

void VortexUIParticle::Setup(std::int32_t count, Engine::GameObject* target, std::function<void()> arrived,
                             std::function<void(std::int32_t)> undelivered) {
    // Has to run while the old amount and callback are still in place; the lines below overwrite
    // both.
    HandOverUndelivered();  // a reused effect never drops the burst it was still flying
    amount = count < 0 ? 0 : count;
    onAnyFinished = std::move(arrived);
    onUndelivered = std::move(undelivered);
    delivered = 0;
    // Set before the emitter check: Undelivered reads 0 while nothing is running, so the fallback
    // would pay nothing.
    running = true;
    if (!emitter) {
        // Nothing can fly: pay everything now rather than never.
        HandOverUndelivered();
        return;
    }
    emitter->attractor = target;
    emitter->SetBurst(amount);
    emitter->Play();
}

void VortexUIParticle::OnAnyFinished() {
    // Late or surplus arrivals are ignored, so a burst of 5 never pays more than 5 units here.
    if (!running || delivered >= amount) return;
    ++delivered;
    if (onAnyFinished) onAnyFinished();
}

void VortexUIParticle::OnFinished() {
    running = false;
    Quellis::Pooling::PoolManager::ReturnToPool(static_cast<Quellis::Pooling::IPoolObject*>(this));
}

void VortexUIParticle::OnReturnToPool() {
    HandOverUndelivered();
    if (emitter) emitter->Stop();
}

void VortexUIParticle::OnDestroy() { HandOverUndelivered(); }

void VortexUIParticle::HandOverUndelivered() {
    // The rest is read and the count closed before the callback runs, so a repeated call finds 0
    // left. With 7 of 10 arrived, 3 are handed over, once.
    const std::int32_t left = Undelivered();
    running = false;
    delivered = amount;
    if (left > 0 && onUndelivered) onUndelivered(left);
}

}  // namespace Game
