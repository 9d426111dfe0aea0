#pragma once
// What the lens shows: the level around its centre drawn larger by a camera of its own into a
// small picture, which a sprite of the lens shows only inside the lens's mask. The lens's own
// pictures are on MagnifyGlass::kLensLayer, which that camera leaves out.
#include <memory>

#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "level/filters/MagnifyGlass.h"

namespace Engine {
class Camera;
class SpriteRenderer;
namespace Gfx {
class RenderTarget;
}
}  // namespace Engine

namespace Game::UI::Misc {

class MagnifyGlass;

class MagnifyGlassView : public Engine::Component {
public:
    Engine::Ref<MagnifyGlass> lens;
    Engine::Ref<Engine::SpriteRenderer> picture;  // shown inside the mask, as wide as the lens
    float magnification = 1.8f;
    int resolution = 256;

    Engine::Camera* LensCamera() const { return lensCamera.Get(); }

    void Awake() override;
    void LateUpdate() override;

    // Points the lens's camera at the lens centre, sized to the lens (run after the level
    // camera settles each frame).
    void Refresh();

private:
    std::shared_ptr<Engine::Gfx::RenderTarget> target;
    Engine::Ref<Engine::Camera> lensCamera;
};

}  // namespace Game::UI::Misc
