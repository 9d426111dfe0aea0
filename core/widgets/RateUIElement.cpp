/*
 * Shows a star's state by picking one of two sprites and setting its fill.
 */
#include "core/widgets/RateUIElement.h"

namespace Game {

void RateUIElement::SetSelected(bool selected, float amount) {
    Engine::Image* img = image.Get();
    if (!img) return;
    img->SetSprite(selected ? selectedSprite : unselectedSprite);
    img->SetFillAmount(amount);
}

}  // namespace Game
