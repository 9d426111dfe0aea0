#pragma once
// A flipbook shown through the UI image on its object (found on first use when not set).
#include "engine/base/Ref.h"
#include "engine/ui/Image.h"
#include "foundation/sprites/FlipbookAnimation.h"

namespace Game::Utils::FlipbookAnimations {

class ImageUiFlipBook : public FlipbookAnimation {
public:
    Engine::Ref<Engine::Image> image;

protected:
    void SetSprite(const std::shared_ptr<Engine::Sprite>& sprite) override;
};

}  // namespace Game::Utils::FlipbookAnimations
