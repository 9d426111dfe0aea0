#include "level/entitylistviews/HiddenObjectsList.h"

#include <memory>
#include <span>

#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"
#include "world/entities/EntityDefinition.h"

namespace Game::UI::EntityListViews {

void HiddenObjectsList::Awake() {
    if (hiddenObjectsController.follow) hiddenObjectsController.follow(*this);
}

void HiddenObjectsList::Refresh() {
    Quellis::UI::ListView::BasicListView* list = listView.Get();
    if (!list) return;
    // Held for the update: a card keeps a plain pointer to its definition.
    std::vector<std::shared_ptr<EntityDefinition>> definitions;
    if (hiddenObjectsController.definitions) definitions = hiddenObjectsController.definitions();
    std::vector<const Quellis::UI::ListView::IElementData*> data;
    data.reserve(definitions.size());
    for (const auto& definition : definitions)
        if (definition) data.push_back(definition.get());
    list->UpdateDatabase(std::span<const Quellis::UI::ListView::IElementData* const>(data));

    // Not bound to the list: it may run after the scene has gone, so it goes through handles.
    const std::vector<Engine::Ref<ScrollViewButton>> buttons = scrollButtons;
    Engine::Scheduler::DelayedCall(Engine::Time::deltaTime(), [buttons] {
        for (const auto& ref : buttons)
            if (ScrollViewButton* button = ref.Get()) button->Refresh();
    });
}

std::optional<HiddenObjectCount> HiddenObjectsList::TrackData(const EntityDefinition& definition) const {
    if (!hiddenObjectsController.trackData) return std::nullopt;
    return hiddenObjectsController.trackData(definition);
}

void HiddenObjectsList::TryLocalize(const EntityDefinition& definition) const {
    if (hiddenObjectsController.tryLocalize) hiddenObjectsController.tryLocalize(definition);
}

}  // namespace Game::UI::EntityListViews
