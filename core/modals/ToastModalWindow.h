#pragma once
// A short notice with an icon for its mood; closes itself after Delay seconds (0: stays until
// closed by hand).
#include <memory>

#include "core/modals/ModalWindow.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace Game {

class ToastModalWindow : public ModalWindow<ToastModalWindow> {
public:
    static constexpr const char* kTypeName = "ToastModalWindow";

    Engine::Ref<Engine::Image> iconImage;
    std::shared_ptr<Engine::Sprite> positiveSprite, negativeSprite, warningSprite;
    float Delay = 3;

    // Danger: the negative icon; Warning: the warning icon; Normal and Success: the positive
    // one; anything else leaves the icon as it is.
    ToastModalWindow& SetIcon(ModalButtonType type);
    ToastModalWindow& SetDelay(float seconds);

    ToastModalWindow& Show() override;
};

}  // namespace Game
