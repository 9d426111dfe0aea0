/*
 * Awake records the local position that each return heads for, so it must run before Shake. A
 * finished shake starts the return, and both share one handle, so Shake can stop either.
 */
#include "foundation/profanity/UIElementShaker.h"

#include "engine/base/Ref.h"
#include "engine/object/Transform.h"

namespace Game::Scripts::Utils {

void UIElementShaker::Awake() { originalPosition = transform().localPosition(); }

void UIElementShaker::Shake() {
    tween.Kill();
    // If the component is gone at completion, Get gives null and no return starts.
    Engine::Ref<UIElementShaker> self(this);
    tween = Engine::Tween::ShakePosition(transform(), settings.duration, settings.strength, settings.vibrato,
                                         settings.randomness, settings.fadeOut)
                .OnComplete([self] {
                    if (UIElementShaker* shaker = self.Get())
                        shaker->tween =
                            Engine::Tween::LocalMove(shaker->transform(), shaker->originalPosition, kReturnDuration);
                });
}

}  // namespace Game::Scripts::Utils
