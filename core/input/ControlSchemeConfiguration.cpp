/*
 * Keeps a table of image settings by control scheme and calls OnSchemeChanged when the component
 * is enabled or the input service reports a change. The table is derived from
 * schemeConfigurations, with a default entry for listed schemes that have no record. It holds
 * copies, so edits to the records take effect only after BuildLookUp runs again.
 */
#include "core/input/ControlSchemeConfiguration.h"

#include "core/input/InputController.h"
#include "core/startup/Global.h"

namespace Game {

void ControlSchemeConfiguration::Awake() {
    // The scale and colour are saved and the table is built before subscribing, so a change event
    // finds them ready.
    originalScale = transform().localScale();
    originalColor = SaveOriginalColor();
    BuildLookUp();
    if (InputController* service = Global::Get<InputController>()) {
        input = service;
        subscription =
            service->onControlSchemeChanged.Subscribe(*this, [this](ControlScheme s) { OnSchemeChanged(s); });
    }
}

// Passes in the current scheme directly, so the component need not wait for the next change event.
void ControlSchemeConfiguration::OnEnable() { OnSchemeChanged(InputController::GetCurrentControlScheme()); }

void ControlSchemeConfiguration::OnDestroy() {
    // A subscription of 0 means there is none; resetting it below makes a repeated call harmless.
    if (InputController* service = input.Get(); service && subscription)
        service->onControlSchemeChanged.Remove(subscription);
    subscription = 0;
}

void ControlSchemeConfiguration::BuildLookUp() {
    configurationLookUp.clear();
    // Defaults go in first and the records overwrite them: with a single record for MouseKeyboard,
    // the other three schemes keep the default.
    for (ControlScheme scheme : kAllControlSchemes) {
        ControlSchemeImageConfiguration hidden;
        hidden.Scheme = scheme;
        configurationLookUp[scheme] = hidden;
    }
    // A later record for the same scheme replaces an earlier one.
    for (const auto& c : schemeConfigurations) configurationLookUp[c.Scheme] = c;
    lookUpBuilt = true;
}

// The reference points into the table and must not be kept across BuildLookUp, which clears it.
const ControlSchemeImageConfiguration& ControlSchemeConfiguration::ConfigurationFor(ControlScheme scheme) {
    if (!lookUpBuilt) BuildLookUp();
    auto it = configurationLookUp.find(scheme);
    if (it == configurationLookUp.end()) {  // a value outside the list of schemes
        ControlSchemeImageConfiguration hidden;
        hidden.Scheme = scheme;
        it = configurationLookUp.emplace(scheme, hidden).first;
    }
    return it->second;
}

void ControlSchemeConfiguration::FillDefaultConfigurations() {
    // Only an empty list is filled, so existing records are kept. MobileTouch gets no record here
    // and falls back to the default entry in the table.
    if (schemeConfigurations.empty())
        for (ControlScheme scheme :
             {ControlScheme::MouseKeyboard, ControlScheme::GenericGamepad, ControlScheme::SwitchGamepad}) {
            ControlSchemeImageConfiguration c;
            c.Scheme = scheme;
            c.KeepImageEnabled = true;
            schemeConfigurations.push_back(c);
        }
    for (auto& c : schemeConfigurations) c.name = ControlSchemeName(c.Scheme);
    // A table already built holds copies of the old records, so it is built again; otherwise the
    // first use will do it.
    if (lookUpBuilt) BuildLookUp();
}

}  // namespace Game
