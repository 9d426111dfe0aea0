/*
 * Matches the definition's rarity tag by object identity, so two tags with equal contents count as
 * different; an inactive component, a null definition or a missing image changes nothing.
 */
#include "world/entities/ItemBorderPerRarity.h"

#include "world/entities/EntityDefinition.h"

namespace Game {

void ItemBorderPerRarity::RefreshBorder(const EntityDefinition* definition) {
    if (!isActive || !definition) return;
    const ItemValueTag* rarity = definition->ItemValue();
    Engine::Image* image = borderImage.Get();
    if (!image) return;
    for (const auto& entry : borderPerRarity) {
        if (entry.rarity.Get() == rarity) {
            image->SetSprite(entry.border);
            return;
        }
    }
}

}  // namespace Game
