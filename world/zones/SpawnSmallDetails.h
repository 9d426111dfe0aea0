#pragma once
// Scatters a backdrop's small decoration pieces over a grid of square sectors, so every part
// of the ground gets its share and no two visits look the same. The pieces are not saved.
#include <cstdint>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "world/zones/PieceSettings.h"

namespace Game {

class SpawnSmallDetails : public Engine::Component {
public:
    struct Sector {
        Engine::Vec2 minPosition;
        Engine::Vec2 maxPosition() const { return minPosition + sectorSize; }
    };

    // Around the spawner's object.
    static constexpr Engine::Vec2 minPosition{-24, -24};
    static constexpr Engine::Vec2 maxPosition{24, 24};
    static constexpr Engine::Vec2 sectorSize{8, 8};

    Engine::Ref<Engine::GameObject> parent;  // the pieces are created below it
    std::int32_t orderInLayer = 0;
    std::vector<PieceSettings> pieces;
    std::vector<std::vector<Sector>> sectors;  // [column][row], made at start

    void Start() override {
        Setup();
        Spawn();
    }

    void Setup();
    void Spawn();
    void SpawnPerSector(const Sector& sector);
    // A point with x and y drawn uniformly between min and max, both ends included; depth 0.
    static Engine::Vec3 GetRandomPosition(Engine::Vec2 min, Engine::Vec2 max);

    // Content upkeep for every entry of pieces (see PieceSettings::Validate).
    void OnValidate();
};

}  // namespace Game
