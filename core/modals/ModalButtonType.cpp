/*
 * Maps a button look to its name and, from that, to the path its template is registered and loaded
 * under.
 */
#include "core/modals/ModalButtonType.h"

namespace Game {

const char* ModalButtonTypeName(ModalButtonType type) {
    switch (type) {
        case ModalButtonType::Normal: return "Normal";
        case ModalButtonType::Danger: return "Danger";
        case ModalButtonType::Success: return "Success";
        case ModalButtonType::Warning: return "Warning";
    }
    return "";
}

std::string ModalButtonResourcePath(ModalButtonType type) {
    const std::string name = ModalButtonTypeName(type);
    // Otherwise an unknown look would give a path ending in "Button_".
    if (name.empty()) return {};
    return std::string(kModalWindowsResourceFolder) + "Buttons/Button_" + name;
}

}  // namespace Game
