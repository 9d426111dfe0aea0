#pragma once
// The looks of a window button; each names its button template
// "Modal Windows/Buttons/Button_<name>".
#include <cstdint>
#include <string>

namespace Game {

enum class ModalButtonType : std::int32_t { Normal = 0, Danger = 1, Success = 2, Warning = 3 };

// The member's name, or empty for a value outside the enumeration.
const char* ModalButtonTypeName(ModalButtonType type);
// Empty for a value outside the enumeration.
std::string ModalButtonResourcePath(ModalButtonType type);

inline constexpr const char* kModalWindowsResourceFolder = "Modal Windows/";

}  // namespace Game
