#pragma once
// The magnifier's lens: a round glass in the level that the player switches on from the
// heads-up interface and drags about; inside it the level shows larger. It keeps the same size
// on screen whatever the zoom (its mask rescales its picture with the camera).
//
// The lens itself is a world object; the finger takes hold of it through `handle`, a clear
// rectangle of the heads-up canvas that this component keeps over the lens on screen (a
// dragged window whose target is the lens). The snap camera hides the lens while it takes a
// photo, through Instance().
#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
class Camera;
class GameObject;
class RectTransform;
}  // namespace Engine

namespace Game::UI::Misc {

class MagnifyGlass : public Engine::Component {
public:
    // The render layer of the lens's own pictures; the lens's view leaves it out.
    static constexpr int kLensLayer = 2;

    Engine::Ref<Engine::RectTransform> handle;  // on the heads-up canvas; shown with the lens
    Engine::Ref<Engine::GameObject> visuals;    // the lens's pictures, scaled with its mask
    float radius = 0.5f;                        // of the pictures at a scale of one, world units

    // The lens of the open level scene, from its first showing; null otherwise.
    static MagnifyGlass* Instance() { return instance.Get(); }

    // Radius in world units as it stands now.
    float WorldRadius() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Puts the handle over the lens (run after the camera settles each frame).
    void RefreshHandle();

private:
    static inline Engine::Ref<MagnifyGlass> instance;
};

}  // namespace Game::UI::Misc
