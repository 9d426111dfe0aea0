#pragma once
// One star of a rating widget.
#include <memory>

#include "engine/object/Component.h"
#include "engine/base/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Game {

class RateUIElement : public Engine::Component {
public:
    std::shared_ptr<Engine::Sprite> selectedSprite;
    std::shared_ptr<Engine::Sprite> unselectedSprite;
    Engine::Ref<Engine::Image> image;  // filled image
    Engine::Ref<Engine::Button> button;

    Engine::Button* Button() const { return button.Get(); }
    int Value() const { return value; }

    void Setup(int starNumber) { value = starNumber; }
    void SetSelected(bool selected, float amount);

private:
    int value = 0;  // the star's number, from 1
};

}  // namespace Game
