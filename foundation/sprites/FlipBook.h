#pragma once
// A frame-by-frame animation: the sprites to show in turn at a fixed rate.
#include <memory>
#include <vector>

#include "engine/render/Sprite.h"

namespace Game::Utils::FlipbookAnimations {

struct FlipBook {
    float fps = 60;
    std::vector<std::shared_ptr<Engine::Sprite>> frames;  // at least one

    // Seconds the frames take once through (0 without frames or with a rate of 0 or less).
    float Duration() const;
    // The frame shown `time` seconds after the start, wrapping around after Duration; times
    // before the start show the first frame. Null only when there are no frames.
    const std::shared_ptr<Engine::Sprite>& GetSprite(double time) const;
};

}  // namespace Game::Utils::FlipbookAnimations
