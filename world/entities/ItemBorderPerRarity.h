#pragma once
// The rarity frame of an item card: the frame sprite that goes with the item's rarity tier.
#include <memory>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/data/Assets.h"
#include "engine/object/Component.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "world/entities/ItemValueTag.h"

namespace Game {

struct EntityDefinition;

struct BorderPerRarity {
    Engine::AssetRef<ItemValueTag> rarity;
    std::shared_ptr<Engine::Sprite> border;
};

class ItemBorderPerRarity : public Engine::Component {
public:
    bool isActive = true;
    Engine::Ref<Engine::Image> borderImage;
    std::vector<BorderPerRarity> borderPerRarity;

    // The first entry for that very rarity tag sets the frame; with none the frame stays.
    void RefreshBorder(const EntityDefinition* definition);
};

}  // namespace Game
