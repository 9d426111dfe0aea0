#pragma once
// An on/off control (a check box, a tab). Clicking or submitting flips it; in a ToggleGroup
// switching one on switches the others off.
#include "engine/base/Event.h"
#include "engine/base/Ref.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    bool isOn() const { return isOn_; }
    // onValueChanged is raised only when the value really changes (a group may refuse to let
    // its last toggle go off).
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    Event<bool> onValueChanged;
    // The check mark: enabled while on.
    Ref<Graphic> graphic;
    // Set the group before the toggle is enabled, or through SetGroup.
    Ref<ToggleGroup> group;
    void SetGroup(ToggleGroup* g);

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit() override;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void Set(bool on, bool notify);
    void Flip();
    void ShowCheckMark();

    bool isOn_ = false;
    Ref<ToggleGroup> registeredWith_;
};

}  // namespace Engine
