#pragma once
// The marker on an item that still hides a fairy: a soft twinkle that stays on the centre of
// the item's picture as it was when the marker was attached, and follows the item about.
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/object/Component.h"

namespace Engine {
class GameObject;
}

namespace Game {
class Entity;
}

namespace Game::Fairies {

class FairyObjectVisuals : public Engine::Component {
public:
    // The resource path of the game's marker template.
    static constexpr const char* kResourcePath = "Fairies/FairyObjectVisuals";
    // Inside the item's sorting group: the glow behind the item's parts (a halo that never
    // hides the item), the glint in front of them.
    static constexpr int kGlowSortingOrder = -100;
    static constexpr int kGlintSortingOrder = 5000;
    // One twinkle: grow and brighten, then fade back, over this many seconds.
    static constexpr float kTwinklePeriod = 1.1f;

    // Stores the item, the bounds of its drawn parts and its position, and becomes its child.
    void Initialize(Entity& item);
    void OnEnable() override;
    void LateUpdate() override;

    Entity* Target() const { return target.Get(); }
    const Engine::Bounds& PictureBounds() const { return bounds; }
    Engine::Vec3 StartPosition() const { return startPosition; }

    // Builds the marker template on root: this component and its twinkling glints.
    static void BuildTemplate(Engine::GameObject& root);

private:
    void Twinkle();

    Engine::Ref<Entity> target;
    Engine::Bounds bounds{};
    Engine::Vec3 startPosition{};
};

}  // namespace Game::Fairies
