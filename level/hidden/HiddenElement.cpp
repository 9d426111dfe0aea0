/*
 * Reads and switches the hidden state of the definition behind a placed item. The state lives in
 * HiddenObjectsController, keyed by definition, so items that share a definition share one answer
 * and a switch on one changes them together. Without a controller or an item, IsHidden answers
 * false and SetHidden does nothing.
 */
#include "level/hidden/HiddenElement.h"

#include "core/startup/Global.h"
#include "engine/object/GameObject.h"
#include "level/hidden/HiddenObjectsController.h"
#include "world/entities/Entity.h"
#include "world/entities/InstancedEntities.h"

namespace Game::Scripts::HiddenSystem {

HiddenElement* HiddenElement::For(Game::Entity& item) {
    HiddenElement* element = item.gameObject().GetComponent<HiddenElement>();
    if (!element) element = item.gameObject().AddComponent<HiddenElement>();
    element->entity = &item;
    return element;
}

Game::Entity* HiddenElement::Entity() {
    if (!entity) entity = gameObject().GetComponent<Game::Entity>();
    return entity.Get();
}

bool HiddenElement::IsHidden() {
    HiddenObjectsController* controller = HiddenObjectsController::Instance();
    Game::Entity* item = Entity();
    return controller && item && controller->IsHiddenObject(item->Definition());
}

void HiddenElement::SetHidden(bool value) {
    HiddenObjectsController* controller = HiddenObjectsController::Instance();
    Game::Entity* item = Entity();
    if (!controller || !item || !item->SharedDefinition()) return;
    // Asked first because registering a listed definition logs a warning, and unregistering an
    // unlisted one still raises onListUpdated.
    const bool hidden = controller->IsHiddenObject(item->Definition());
    if (value && !hidden)
        controller->RegisterHiddenObject(item->SharedDefinition());
    else if (!value && hidden)
        controller->UnregisterHiddenObject(item->Definition());
}

void HiddenElement::OnDestroy() {
    if (Global::GameState() != GameState::LevelEditor) return;
    HiddenObjectsController* controller = HiddenObjectsController::Instance();
    Game::Entity* item = Entity();
    if (!controller || !item || !controller->IsHiddenObject(item->Definition())) return;
    int remaining = InstancedEntities::CountEntitiesWithDefinition(item->Definition());
    // The count may still include the item being destroyed, so it is taken off if the registry
    // holds it. With two placed items, 2 - 1 leaves 1 and the definition stays hidden; with one, 1
    // - 1 gives 0 and it is unregistered.
    if (InstancedEntities::Contains(item)) --remaining;
    if (remaining <= 0) controller->UnregisterHiddenObject(item->Definition());
}

}  // namespace Game::Scripts::HiddenSystem
