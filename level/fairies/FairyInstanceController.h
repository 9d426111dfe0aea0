#pragma once
// The fairy that shows up when its item is moved: a pooled little figure with beating wings
// and a trail of sparkles. The find sequence of the fairies controller places, scales and
// flies it; the fairy itself only keeps its wings going while it is out of the pool.
#include <string>

#include "engine/object/Component.h"
#include "foundation/pooling/IPoolObject.h"

namespace Engine {
class GameObject;
}

namespace Game::Fairies {

class FairyInstanceController : public Engine::Component, public Quellis::Pooling::IPoolObject {
public:
    // The resource path of the game's fairy template.
    static constexpr const char* kResourcePath = "Fairies/Fairy";
    // Children of the template: the wings that beat and the trail of sparkles.
    static constexpr const char* kWingsChildName = "Wings";
    static constexpr const char* kTrailChildName = "Trail";
    // Over the items of the level and their put-down sparkles.
    static constexpr int kSortingOrder = 30100;
    // Seconds of one wing beat (down and up again).
    static constexpr float kWingBeat = 0.16f;

    std::string poolId;

    const std::string& PoolId() const override { return poolId; }
    void SetPoolId(std::string id) override { poolId = std::move(id); }
    void OnSpawnFromPool() override {}
    void OnReturnToPool() override {}

    void OnEnable() override;

    // Builds the fairy template on root: this component, the body, the wings and the trail.
    static void BuildTemplate(Engine::GameObject& root);

private:
    void BeatWings();
};

}  // namespace Game::Fairies
