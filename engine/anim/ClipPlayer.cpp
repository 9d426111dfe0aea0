/*
 * Play selects a cached binding, or makes one, and sets the start time; each StepAnimation then
 * advances that time, applies the pose and finally checks for the end.
 */
#include "engine/anim/ClipPlayer.h"

#include <cmath>

#include "engine/object/GameObject.h"

namespace Engine {

// Bindings stay behind since they are tied to the other player's object; onClipEnded starts
// without its handlers.
ClipPlayer::ClipPlayer(const ClipPlayer& other)
    : Component(other), AnimationSystem::Client(other), timeMode(other.timeMode) {}

ClipBinding& ClipPlayer::BindingFor(const std::shared_ptr<const AnimationClip>& clip) {
    for (const auto& b : bindings_)
        if (b->clip() == clip) return *b;
    // Held by unique_ptr, so binding_ stays valid when the vector grows.
    return *bindings_.emplace_back(std::make_unique<ClipBinding>(clip, gameObject()));
}

void ClipPlayer::Play(std::shared_ptr<const AnimationClip> clip, float fromTime) {
    if (!clip) {
        Stop();
        return;
    }
    clip_ = std::move(clip);
    binding_ = &BindingFor(clip_);
    binding_->Begin();
    // Negative, infinite or NaN start times become 0.
    played_ = std::isfinite(fromTime) && fromTime > 0 ? fromTime : 0;
    playing_ = true;
}

void ClipPlayer::Stop() { playing_ = false; }

float ClipPlayer::time() const { return clip_ ? clip_->LocalTime(played_) : 0; }

void ClipPlayer::OnEnable() { AnimationSystem::Current().Add(*this, *this); }

void ClipPlayer::OnDisable() {
    if (auto* system = AnimationSystem::Find()) system->Remove(*this);
}

void ClipPlayer::StepAnimation(const Clock& clock) {
    if (!playing_ || !binding_) return;
    const float dt = timeMode == AnimationTime::Unscaled ? clock.unscaledDeltaTime : clock.deltaTime;
    if (dt > 0 && std::isfinite(dt)) played_ += dt;
    binding_->Apply(clip_->LocalTime(played_));
    // played_ is unwrapped: at length 2, 1.9 + 0.2 gives 2.1 and ends a non-looping clip.
    if (clip_->loop || played_ < clip_->Length()) return;
    playing_ = false;
    // Last: the handler may start another clip, or destroy this player.
    onClipEnded.Invoke();
}

}  // namespace Engine
