#pragma once
// Spawns reward effects that fly to the particle target of type T. The latest controller of
// each kind created is the instance.
#include <cstdint>
#include <string>

#include "core/saving/SaveProgressManager.h"
#include "core/wallet/VortexUIParticle.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "foundation/pooling/PoolManager.h"

namespace Game {

template <class T>
class AbstractParticlesController : public Engine::Component {
public:
    // Credits a number of units straight into the wallet (works with no controller alive).
    using CreditFunction = void (*)(std::int32_t);

    Engine::Ref<VortexUIParticle> effectTemplate;
    Engine::Ref<Engine::GameObject> parent;  // on a screen-space canvas

    static AbstractParticlesController* Instance() { return instance.Get(); }

    virtual T* ParticleTarget() const = 0;
    void Awake() override { instance = this; }
    virtual void OnSingleParticleArrive() = 0;
    virtual CreditFunction Credit() const = 0;

    // False, with a logged error, when no effect could be started; nothing is credited then.
    bool Spawn(std::int32_t amount, Engine::Vec3 worldPosition) {
        if (!effectTemplate) {
            Engine::Log::Error("The particles controller has no effect template", GetName());
            return false;
        }
        Engine::Vec3 screenPoint = worldPosition;
        if (auto* camera = Engine::Camera::Main())
            screenPoint = camera->WorldToScreenPoint(worldPosition);
        else
            Engine::Log::Warning("No main camera: the effect starts at the world position as given", GetName());
        auto* effect = Quellis::Pooling::PoolManager::Spawn(effectTemplate.Get(), parent ? &parent->transform() : nullptr);
        if (!effect) return false;
        effect->transform().SetPosition({screenPoint.x, screenPoint.y, 0});
        T* target = ParticleTarget();
        const CreditFunction credit = Credit();
        Engine::Ref<AbstractParticlesController> self(this);
        effect->Setup(
            amount, target ? &target->gameObject() : nullptr,
            [self, credit] {
                if (auto* controller = self.Get())
                    controller->OnSingleParticleArrive();
                else
                    credit(1);
            },
            [credit](std::int32_t left) {
                credit(left);
                if (auto* manager = Project::SavingSystem::SaveProgressManager::Instance()) manager->Save(false);
            });
        return true;
    }

private:
    static inline Engine::Ref<AbstractParticlesController> instance;
};

}  // namespace Game
