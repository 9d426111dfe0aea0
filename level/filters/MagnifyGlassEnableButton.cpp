/*
 * Connects a child button's click to ChangeState, which flips the lens's own active flag and then
 * lets RefreshIcon choose the sprite from that flag. No on/off state is kept here, so code that
 * switches the lens some other way must call RefreshIcon for the icon to match.
 */
#include "level/filters/MagnifyGlassEnableButton.h"

#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Game::UI::Misc {

void MagnifyGlassEnableButton::Awake() {
    button = GetComponentInChildren<Engine::Button>(true);
    if (Engine::Button* b = button.Get()) b->onClick.Subscribe(*this, [this] { ChangeState(); });
}

void MagnifyGlassEnableButton::Start() { RefreshIcon(); }

void MagnifyGlassEnableButton::ChangeState() {
    Engine::GameObject* lens = magnifyGlass.Get();
    if (!lens) return;
    if (!lens->activeSelf()) {
        if (const Engine::Camera* camera = Engine::Camera::Main()) {
            const Engine::Vec3 at = lens->transform().position();
            // The depth passed in is the lens's distance from the camera along z: a lens at 0 and
            // a camera at -10 give 10.
            const Engine::Vec3 middle = camera->ViewportToWorldPoint({0.5f, 0.5f, at.z - camera->transform().position().z});
            lens->transform().SetPosition({middle.x, middle.y, at.z});
        }
    }
    lens->SetActive(!lens->activeSelf());
    RefreshIcon();
}

void MagnifyGlassEnableButton::RefreshIcon() {
    const Engine::GameObject* lens = magnifyGlass.Get();
    if (Engine::Image* image = icon.Get()) image->SetSprite(lens && lens->activeSelf() ? enabledIcon : disabledIcon);
}

}  // namespace Game::UI::Misc
