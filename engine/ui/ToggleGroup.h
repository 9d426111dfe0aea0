#pragma once
// Keeps at most one of its toggles on (exactly one unless allowSwitchOff).
#include <vector>

#include "engine/object/Component.h"
#include "engine/base/Ref.h"

namespace Engine {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    // The enabled toggles of the group that are on, in the order they joined.
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool sendCallback = true);

    // Toggle plumbing: members join while enabled.
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
    // One toggle on when switching off is not allowed (the first), never more than one.
    void EnsureValidState();

    void OnEnable() override;
    void Start() override;

private:
    std::vector<Toggle*> Members() const;

    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace Engine
