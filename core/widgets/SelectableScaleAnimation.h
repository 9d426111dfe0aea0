#pragma once
// Press-and-hover scale feedback for buttons, plus an optional endless pulse (the shop pulses
// the chosen pack). Every tween runs on unscaled time so it still works while paused.
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/object/Transform.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace Game {

class SelectableScaleAnimation : public Engine::Component,
                                 public Engine::IPointerEnterHandler,
                                 public Engine::IPointerExitHandler,
                                 public Engine::IPointerDownHandler,
                                 public Engine::IPointerUpHandler {
public:
    static constexpr float kMaxFactor = 1.15f;
    static constexpr float kMinFactor = 0.75f;
    static constexpr float kDuration = 0.15f;
    static constexpr float kLoopDuration = 0.6f;

    // Scaled object; this object when empty.
    Engine::Ref<Engine::GameObject> target;
    bool isLoopEnabled = false;

    void Awake() override;
    void OnDisable() override;

    void OnPointerEnter(Engine::PointerEventData& data) override;
    void OnPointerExit(Engine::PointerEventData& data) override;
    void OnPointerDown(Engine::PointerEventData& data) override;
    void OnPointerUp(Engine::PointerEventData& data) override;

    void SetLoopAnimation(bool value);

    Engine::Vec3 DefaultScale() const { return defaultScale; }
    Engine::Vec3 MaxScale() const { return defaultScale * kMaxFactor; }
    Engine::Vec3 MinScale() const { return defaultScale * kMinFactor; }
    bool IsInteractable() const;

private:
    Engine::Transform& Target() const;
    void ScaleTo(Engine::Vec3 scale);

    Engine::Ref<Engine::Selectable> selectable;
    Engine::Vec3 defaultScale{1, 1, 1};
};

}  // namespace Game
