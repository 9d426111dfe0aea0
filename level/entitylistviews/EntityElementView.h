#pragma once
// A card of the hidden-objects list: the item definition's picture in its rarity frame, with
// the counter part on the same object when there is one. Tapping the card asks for the help
// hint on its definition.
#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/ui/Image.h"
#include "foundation/listview/IElementDataHandler.h"
#include "level/entitylistviews/HiddenObjectView.h"
#include "world/entities/EntityDefinition.h"
#include "world/entities/ItemBorderPerRarity.h"

namespace Game::UI::EntityListViews {

class HiddenObjectsList;

class EntityElementView : public Engine::Component, public Quellis::UI::ListView::IElementDataHandler {
public:
    Engine::Ref<Engine::Image> image;
    // May be empty.
    Engine::Ref<ItemBorderPerRarity> borderController;

    void Awake() override;

    const Quellis::UI::ListView::IElementData* Data() const override { return entityDefinition; }
    // Data of any other kind than an item definition leaves the card without one.
    void Init(const Quellis::UI::ListView::IElementData* data) override;
    void Uninitialized() override {}
    void UpdateData(const Quellis::UI::ListView::IElementData* data) override;
    virtual void UpdateVisuals();

    const EntityDefinition* Definition() const { return entityDefinition; }
    // Bound to the card's button.
    void TryLocalize();

private:
    HiddenObjectsList* List() const;

    const EntityDefinition* entityDefinition = nullptr;
    Engine::Ref<HiddenObjectView> hiddenObjectView;
};

}  // namespace Game::UI::EntityListViews
