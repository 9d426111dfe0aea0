#pragma once
// Shows an object while the pointer hovers a control (a highlight, a tooltip) and hides it
// when the pointer leaves, presses or releases the control, or when this component is
// disabled. A control that is not interactable shows nothing and hides nothing.
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

class SelectableToggleObject : public Engine::Component,
                               public Engine::IPointerEnterHandler,
                               public Engine::IPointerExitHandler,
                               public Engine::IPointerDownHandler,
                               public Engine::IPointerUpHandler {
public:
    Engine::Ref<Engine::GameObject> target;  // this object when empty
    Engine::Ref<Engine::Selectable> selectable;
    Engine::Vec3 defaultScale{1, 1, 1};

    void Awake() override;
    void OnDisable() override;

    void OnPointerEnter(Engine::PointerEventData& data) override;
    void OnPointerExit(Engine::PointerEventData& data) override;
    void OnPointerDown(Engine::PointerEventData& data) override;
    void OnPointerUp(Engine::PointerEventData& data) override;

    Engine::GameObject& Target() const;
    bool isInteractable() const;

private:
    void Show(bool shown);
};
