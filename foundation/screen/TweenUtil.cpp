/*
 * Starts a yoyo tween from where the object stands to finalLocalValue and back. Animate sets
 * isAlreadyAnimating to refuse a second start; Stop clears it, as does the end of a counted run
 * when canRepeat is set.
 */
#include "foundation/screen/TweenUtil.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/time/Scheduler.h"

namespace {

float WrapDegrees(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    // A tiny negative remainder plus 360 can round to 360 itself, hence the last check. For
    // example, -90 gives 270 and 725 gives 5.
    return d >= 360.0f ? 0.0f : d + 0.0f;  // + 0 turns -0 into 0
}

}  // namespace

void TweenUtil::Awake() {
    if (!startOnCreation) return;
    if (startRandomDelay) {
        // The component may be gone before the delay is over, so the call goes through a
        // reference.
        Engine::Ref<TweenUtil> self(this);
        Engine::Scheduler::DelayedCall(Engine::Random::Range(0.0f, kMaxStartDelay), [self] {
            if (TweenUtil* t = self.Get()) t->Animate();
        }, this);
    } else {
        Animate();
    }
}

void TweenUtil::Animate() {
    if (isAlreadyAnimating) return;
    isAlreadyAnimating = true;
    Engine::Transform& t = transform();
    Engine::TweenHandle tween;
    switch (animationType) {
        case Type::Position: tween = Engine::Tween::LocalMove(t, finalLocalValue, duration); break;
        case Type::Rotation: tween = Engine::Tween::LocalRotate(t, finalLocalValue, duration); break;
        case Type::Scale: tween = Engine::Tween::Scale(t, finalLocalValue, duration); break;
    }
    tween.SetEase(easing);
    if (loop) {
        // An endless run has no completion, so no handler is set and the flag stays up until Stop.
        tween.SetLoops(-1, Engine::LoopType::Yoyo);
        return;
    }
    // Each there-and-back is two legs of the yoyo.
    tween.SetLoops(2 * std::max(cycles, 1), Engine::LoopType::Yoyo);
    Engine::Ref<TweenUtil> self(this);
    tween.OnComplete([self] {
        TweenUtil* t = self.Get();
        if (!t) return;
        t->onEndEvent.Invoke();
        // A listener may have destroyed the component, so the reference is read again. The flag
        // changes only after the event, so a listener that calls Animate directly starts nothing.
        if (TweenUtil* still = self.Get()) still->isAlreadyAnimating = !still->canRepeat;
    });
}

void TweenUtil::Stop() {
    isAlreadyAnimating = false;
    // KillAll takes the object, so tweens other components run on it end as well.
    Engine::Tween::KillAll(&gameObject());
}

void TweenUtil::SaveLastValue() {
    const Engine::Transform& t = transform();
    switch (animationType) {
        case Type::Position: finalLocalValue = t.localPosition(); break;
        case Type::Rotation: {
            const Engine::Vec3 e = t.eulerAngles();
            finalLocalValue = {WrapDegrees(e.x), WrapDegrees(e.y), WrapDegrees(e.z)};
            break;
        }
        case Type::Scale: finalLocalValue = t.localScale(); break;
    }
}
