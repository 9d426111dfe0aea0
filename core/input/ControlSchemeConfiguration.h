#pragma once
// A prompt picture that follows the control scheme (a button glyph, a "tap" hand): one
// record per scheme says whether it shows, which picture, at what scale and in what colour.
// A scheme without a record hides the prompt and restores the scale and colour it had when
// created. The concrete prompts drive a sprite renderer or a UI image on their own object.
#include <map>
#include <vector>

#include "core/input/ControlScheme.h"
#include "core/input/ControlSchemeImageConfiguration.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"

namespace Game {

class InputController;

class ControlSchemeConfiguration : public Engine::Component {
public:
    std::vector<ControlSchemeImageConfiguration> schemeConfigurations;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    virtual void OnSchemeChanged(ControlScheme scheme) = 0;
    virtual Engine::Color SaveOriginalColor() = 0;

    // The record in force for a scheme (a default, hidden one when the list has none).
    const ControlSchemeImageConfiguration& ConfigurationFor(ControlScheme scheme);
    // An empty list becomes one shown record for each of mouse and keyboard, generic gamepad
    // and Switch gamepad (so the prompt hides on touch); every record is named after its scheme.
    void FillDefaultConfigurations();

protected:
    ControlSchemeConfiguration() = default;
    ControlSchemeConfiguration(const ControlSchemeConfiguration& other)
        : Engine::Component(other), schemeConfigurations(other.schemeConfigurations) {}

    // Applies the record for scheme to target (anything with SetEnabled, SetSprite, SetColor).
    template <class Target>
    void Apply(Target* target, ControlScheme scheme) {
        const ControlSchemeImageConfiguration& c = ConfigurationFor(scheme);
        if (target) {
            target->SetEnabled(c.KeepImageEnabled);
            target->SetSprite(c.Sprite);
            target->SetColor(c.UseCustomColor ? c.customColor : originalColor);
        }
        transform().SetLocalScale(c.UseCustomScale ? Engine::Vec3{c.CustomScale, c.CustomScale, c.CustomScale}
                                                   : originalScale);
    }

    std::map<ControlScheme, ControlSchemeImageConfiguration> configurationLookUp;
    Engine::Vec3 originalScale{1, 1, 1};
    Engine::Color originalColor;

private:
    void BuildLookUp();

    bool lookUpBuilt = false;
    Engine::Ref<InputController> input;
    std::uint64_t subscription = 0;
};

}  // namespace Game
