#pragma once
// What the hidden-objects list reads of the level's hidden-objects registry: the definitions in
// registration order, each one's found and required counts, and the help hint a card asks for.
// The scene fills these in when it wires the list to its registry; an empty entry reads as an
// empty registry (no cards, no counts, no hint).
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Game {
struct EntityDefinition;
}

namespace Game::UI::EntityListViews {

class HiddenObjectsList;

struct HiddenObjectCount {
    int found = 0;
    int required = 0;

    bool AreAllFound() const { return found >= required; }
};

struct HiddenObjectsListSource {
    std::function<std::vector<std::shared_ptr<EntityDefinition>>()> definitions;
    // None for a definition the registry does not list.
    std::function<std::optional<HiddenObjectCount>(const EntityDefinition& definition)> trackData;
    std::function<void(const EntityDefinition& definition)> tryLocalize;
    // Called once when the list is created: subscribes its refresh to the registry's list
    // changes and finds, for as long as the list lives.
    std::function<void(HiddenObjectsList& list)> follow;
};

}  // namespace Game::UI::EntityListViews
