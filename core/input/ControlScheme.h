#pragma once
// How the player is playing. This build always plays the touch scheme; the others keep
// their timings in the input service.
#include <cstdint>

namespace Game {

enum class ControlScheme : std::int32_t { MouseKeyboard = 0, GenericGamepad = 1, SwitchGamepad = 2, MobileTouch = 3 };

inline constexpr ControlScheme kAllControlSchemes[] = {ControlScheme::MouseKeyboard, ControlScheme::GenericGamepad,
                                                       ControlScheme::SwitchGamepad, ControlScheme::MobileTouch};

inline bool IsGamepad(ControlScheme scheme) {
    return scheme == ControlScheme::GenericGamepad || scheme == ControlScheme::SwitchGamepad;
}

inline const char* ControlSchemeName(ControlScheme scheme) {
    switch (scheme) {
        case ControlScheme::MouseKeyboard: return "MouseKeyboard";
        case ControlScheme::GenericGamepad: return "GenericGamepad";
        case ControlScheme::SwitchGamepad: return "SwitchGamepad";
        case ControlScheme::MobileTouch: return "MobileTouch";
    }
    return "";
}

}  // namespace Game
