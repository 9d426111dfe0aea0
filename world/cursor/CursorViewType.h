#pragma once
#include <cstdint>

namespace Game {

// The pointer pictures: an arrow, an open hand over something that can be picked up, and a
// closed hand while something is held.
enum class CursorViewType : std::int32_t { None = 0, Pointing = 1, GrabOpen = 2, GrabClose = 3 };

}  // namespace Game
