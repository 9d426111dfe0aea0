#pragma once
// Plays a scale tween each time its object becomes active (a pop-in), optionally from a forced
// start value and optionally only once in the component's life.
#include "engine/base/Math.h"
#include "engine/object/Component.h"
#include "engine/time/Curve.h"
#include "engine/time/Easing.h"

namespace Quellis::Utils::TweenUtilities {

// The moments of a component's life a behaviour can be bound to.
enum class EngineCallback { Created = 0, Activated = 1, Deactivated = 2, Started = 3, Destroyed = 4 };

enum class TweenType { Scale = 0 };

class TweenBehaviour : public Engine::Component {
public:
    EngineCallback callback = EngineCallback::Activated;  // only Activated is acted on
    TweenType tweenType = TweenType::Scale;
    Engine::Ease ease = Engine::Ease::InOutCubic;
    bool useCustomAnimationCurve = false;
    Engine::AnimationCurve animationCurve;
    float duration = 0.5f;
    Engine::Vec3 vector{};  // the end value
    bool forceStartValue = false;
    Engine::Vec3 startValue{};
    bool onlyOnce = false;
    bool done = false;

    void OnEnable() override;

    void Execute();
};

}  // namespace Quellis::Utils::TweenUtilities
