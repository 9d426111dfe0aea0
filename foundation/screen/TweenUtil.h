#pragma once
// Plays a there-and-back tween of its object's local position, rotation or scale: forever, or
// a number of times and then an end event. Started when created or from a scene event.
#include "engine/anim/Tween.h"
#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/object/Component.h"
#include "engine/time/Easing.h"

class TweenUtil : public Engine::Component {
public:
    enum class Type { Position = 0, Rotation = 1, Scale = 2 };

    static constexpr float kMaxStartDelay = 0.25f;

    bool startRandomDelay = false;
    bool canRepeat = false;
    bool startOnCreation = false;
    bool loop = true;
    int cycles = 1;  // there-and-back runs when not looping
    float duration = 1;
    Type animationType = Type::Position;
    Engine::Vec3 finalLocalValue{};
    Engine::Ease easing = Engine::Ease::InOutSine;
    Engine::Event<> onEndEvent;
    bool isAlreadyAnimating = false;

    void Awake() override;

    // Does nothing while a run is going (or, without canRepeat, once one has ended, until Stop).
    void Animate();
    void Stop();
    // Stores the object's current value of the animated kind as the end value.
    void SaveLastValue();
};
