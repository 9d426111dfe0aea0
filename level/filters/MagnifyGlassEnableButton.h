#pragma once
// The heads-up button that switches the magnifier's lens on and off. Switched on, the lens
// appears in the middle of the screen; the icon shows whether it is on.
#include <memory>

#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Sprite;
}  // namespace Engine

namespace Game::UI::Misc {

class MagnifyGlassEnableButton : public Engine::Component {
public:
    Engine::Ref<Engine::Image> icon;
    std::shared_ptr<Engine::Sprite> enabledIcon;
    std::shared_ptr<Engine::Sprite> disabledIcon;
    Engine::Ref<Engine::GameObject> magnifyGlass;  // the lens object

    Engine::Button* Button() const { return button.Get(); }

    void Awake() override;
    void Start() override;

    // The button's click: a lens that is off first moves to the middle of the view (its depth
    // kept), then the lens is switched over and the icon follows.
    void ChangeState();
    void RefreshIcon();

private:
    Engine::Ref<Engine::Button> button;
};

}  // namespace Game::UI::Misc
