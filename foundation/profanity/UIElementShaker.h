#pragma once
// Jiggles a UI element to say no (a refused purchase), then eases it back to where it was made.
#include "engine/object/Component.h"
#include "engine/base/Math.h"
#include "engine/base/Reflect.h"
#include "engine/anim/Tween.h"

namespace Game::Scripts::Utils {

class UIElementShaker : public Engine::Component {
public:
    struct ShakeSettings {
        float duration = 0.4f;
        Engine::Vec3 strength{14, 0, 0};  // canvas units on each axis
        int vibrato = 18;                 // jumps a second
        float randomness = 90;            // degrees
        bool fadeOut = true;
        ENGINE_FIELDS(ShakeSettings, duration, strength, vibrato, randomness, fadeOut)
    };
    static constexpr float kReturnDuration = 0.15f;

    ShakeSettings settings;
    Engine::Vec3 originalPosition{};
    Engine::TweenHandle tween;  // the running shake or return

    void Awake() override;

    // Starts over from wherever the element is now, also during a shake or its return.
    void Shake();
};

}  // namespace Game::Scripts::Utils
