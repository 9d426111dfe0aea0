#pragma once
// The strip of hidden-object cards, kept in step with the level's hidden-objects registry: on
// every refresh the cards of definitions no longer listed go, the others are redrawn and new
// ones are added, in registration order. The scroll arrows are refreshed a frame later, once
// the strip's layout has taken the new cards, so that they dim at the strip's ends.
#include <optional>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "core/widgets/ScrollViewButton.h"
#include "foundation/listview/BasicListView.h"
#include "level/entitylistviews/HiddenObjectsListSource.h"

namespace Game::UI::EntityListViews {

class HiddenObjectsList : public Engine::Component {
public:
    Engine::Ref<Quellis::UI::ListView::BasicListView> listView;
    std::vector<Engine::Ref<ScrollViewButton>> scrollButtons;
    HiddenObjectsListSource hiddenObjectsController;

    void Awake() override;
    void Refresh();

    std::optional<HiddenObjectCount> TrackData(const EntityDefinition& definition) const;
    void TryLocalize(const EntityDefinition& definition) const;
};

}  // namespace Game::UI::EntityListViews
