/*
 * Receives the frames chosen by FlipbookAnimation and puts them on a UI image; a missing image is
 * reported once while the animation runs on.
 */
#include "foundation/sprites/ImageUiFlipBook.h"

#include "engine/object/GameObject.h"

namespace Game::Utils::FlipbookAnimations {

void ImageUiFlipBook::SetSprite(const std::shared_ptr<Engine::Sprite>& sprite) {
    if (!image) image = GetComponent<Engine::Image>();
    if (Engine::Image* target = image.Get())
        target->SetSprite(sprite);
    else
        ReportMissingTarget("UI image");
}

}  // namespace Game::Utils::FlipbookAnimations
