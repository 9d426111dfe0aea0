#pragma once
// Jumps its object to a start value and tweens it to an end value: world position, local
// scale or world rotation. Started when created or from a scene event; stopped when disabled.
#include <optional>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/time/Easing.h"

class SimpleTween : public Engine::Component {
public:
    enum class Type { Position = 0, Scale = 1, Rotation = 2 };

    bool startOnCreation = false;
    Type type = Type::Position;
    Engine::Vec3 initialValue{};
    Engine::Vec3 finalValue{};
    // None: the tweens' default ease (Engine::kDefaultEase).
    std::optional<Engine::Ease> easing;
    float duration = 1;
    Engine::Ref<Engine::GameObject> targetObject;
    bool isAnimating = false;

    void Awake() override;
    void OnDisable() override;

    void Animate();
    void CompleteAnimation();
};
