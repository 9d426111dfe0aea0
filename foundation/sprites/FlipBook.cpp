#include "foundation/sprites/FlipBook.h"

#include <cmath>

namespace Game::Utils::FlipbookAnimations {

float FlipBook::Duration() const {
    if (frames.empty() || !(fps > 0)) return 0;
    return static_cast<float>(frames.size()) / fps;
}

const std::shared_ptr<Engine::Sprite>& FlipBook::GetSprite(double time) const {
    static const std::shared_ptr<Engine::Sprite> none;
    if (frames.empty()) return none;
    const double count = static_cast<double>(frames.size());
    // Worked in doubles so a long-running clock cannot overflow an integer index; fmod keeps
    // the sign of a negative frame number, and the clamp turns that into the first frame.
    double index = std::floor(static_cast<double>(fps) * time);
    index = std::isfinite(index) ? std::fmod(index, count) : 0;
    if (index < 0) index = 0;
    if (index > count - 1) index = count - 1;
    return frames[static_cast<std::size_t>(index)];
}

}  // namespace Game::Utils::FlipbookAnimations
