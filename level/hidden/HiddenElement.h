#pragma once
// On every placed item: whether the item's definition is one of the level's hidden objects,
// and the level editor's switch for it. In the editor, removing the last placed item of a
// hidden definition makes the definition not hidden.
#include "engine/base/Ref.h"
#include "engine/object/Component.h"

namespace Game {
class Entity;
}

namespace Game::Scripts::HiddenSystem {

class HiddenElement : public Engine::Component {
public:
    // The item's element, added when the item has none yet; null without an item.
    static HiddenElement* For(Entity& entity);

    void OnDestroy() override;

    // The item on the same object, looked up on first use and kept.
    Game::Entity* Entity();
    bool IsHidden();
    // Registers the definition when value is set and it is not hidden, unregisters it when
    // value is clear and it is hidden; otherwise nothing.
    void SetHidden(bool value);

private:
    Engine::Ref<Game::Entity> entity;
};

}  // namespace Game::Scripts::HiddenSystem
