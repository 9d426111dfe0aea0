#pragma once
// The magnifier's mask: a sprite mask that follows the lens each frame and is drawn only while
// the lens is shown. The level camera rescales it after every zoom together with the lens's
// pictures (`parent`), in proportion to the orthographic size, so the lens covers the same
// part of the screen at every zoom.
#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace Engine {
class Camera;
class GameObject;
class SpriteMask;
}  // namespace Engine

namespace Game::Scripts::Utils {

class MagnifyGlassMask : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> center;  // the lens
    Engine::Ref<Engine::GameObject> parent;  // scaled together with the mask
    Engine::Ref<Engine::SpriteMask> mask;
    float scale = 1;

    static MagnifyGlassMask* Instance() { return instance.Get(); }

    float OriginalParentScale() const { return originalParentScale; }
    float OriginalThisScale() const { return originalThisScale; }
    Engine::Camera* Camera() const { return camera.Get(); }

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // The mask's and the parent's scales follow the camera's orthographic size.
    void RefreshScale();

private:
    static inline Engine::Ref<MagnifyGlassMask> instance;

    float originalParentScale = 1;
    float originalThisScale = 1;
    Engine::Ref<Engine::Camera> camera;
};

}  // namespace Game::Scripts::Utils
