#include "foundation/sprites/FlipbookAnimation.h"

#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/time/Time.h"

namespace Game::Utils::FlipbookAnimations {

void FlipbookAnimation::Awake() {
    SetEnabled(false);
    if (playOnCreation) Play();
}

void FlipbookAnimation::Play() {
    startTime = Engine::Time::timeAsDouble();
    SetEnabled(true);
}

double FlipbookAnimation::CurrentTime() const { return Engine::Time::timeAsDouble() - startTime; }

void FlipbookAnimation::Update() {
    const double elapsed = CurrentTime();
    if (!loop) {
        // Done once the frame number reaches the frame count, tested with the same arithmetic
        // as GetSprite: a step that lands exactly on the end (or a rounding hair past it)
        // would otherwise wrap round to the first frame and stop there.
        const double frameNumber = std::floor(static_cast<double>(flipBook.fps) * elapsed);
        const double count = static_cast<double>(flipBook.frames.size());
        if (elapsed > Duration() || frameNumber >= count) {
            if (!flipBook.frames.empty()) Show(flipBook.frames.back());
            SetEnabled(false);
            return;
        }
    }
    Show(flipBook.GetSprite(elapsed));
}

void FlipbookAnimation::ResetToFirstFrame() { Show(flipBook.GetSprite(0)); }

void FlipbookAnimation::Show(const std::shared_ptr<Engine::Sprite>& sprite) {
    if (sprite) SetSprite(sprite);  // a flipbook without frames leaves the picture as it is
}

void FlipbookAnimation::ReportMissingTarget(const char* what) {
    if (reportedMissing_) return;
    reportedMissing_ = true;
    Engine::Log::Error(std::string("The flipbook has no ") + what + " on its object to show frames on", GetName());
}

}  // namespace Game::Utils::FlipbookAnimations
