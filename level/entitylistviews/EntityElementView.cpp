/*
 * Binds a card to an item definition and redraws it from that. The HiddenObjectsList above the
 * card serves both directions: it supplies the tracking data for the counter and receives the
 * definition when the button is clicked.
 */
#include "level/entitylistviews/EntityElementView.h"

#include "engine/ui/Button.h"
#include "level/entitylistviews/HiddenObjectsList.h"

namespace Game::UI::EntityListViews {

void EntityElementView::Awake() {
    hiddenObjectView = GetComponent<HiddenObjectView>();
    if (auto* button = GetComponent<Engine::Button>()) button->onClick.Subscribe(*this, [this] { TryLocalize(); });
}

void EntityElementView::Init(const Quellis::UI::ListView::IElementData* data) { UpdateData(data); }

void EntityElementView::UpdateData(const Quellis::UI::ListView::IElementData* data) {
    // Null data or another kind gives null here; UpdateVisuals then returns early and the previous
    // picture stays. The pointer is not owned, so the data must outlive its use by the card.
    entityDefinition = dynamic_cast<const EntityDefinition*>(data);
    UpdateVisuals();
}

void EntityElementView::UpdateVisuals() {
    if (!entityDefinition) return;
    if (Engine::Image* picture = image.Get()) picture->SetSprite(entityDefinition->Sprite());
    if (ItemBorderPerRarity* border = borderController.Get()) border->RefreshBorder(entityDefinition);
    HiddenObjectView* counter = hiddenObjectView.Get();
    const HiddenObjectsList* list = List();
    if (!counter || !list) return;
    if (const auto trackData = list->TrackData(*entityDefinition)) counter->Refresh(*trackData);
}

void EntityElementView::TryLocalize() {
    if (!entityDefinition) return;
    if (HiddenObjectsList* list = List()) list->TryLocalize(*entityDefinition);
}

// Looked up on each call, so a card moved under another list follows it; both callers handle null.
HiddenObjectsList* EntityElementView::List() const { return GetComponentInParent<HiddenObjectsList>(true); }

}  // namespace Game::UI::EntityListViews
