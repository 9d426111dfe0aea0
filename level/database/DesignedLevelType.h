#pragma once
#include <cstdint>

namespace Game::LevelEditor {

// Which list a story level belongs to. Stored as its number.
enum class DesignedLevelType : std::int32_t { Main = 0, Extras = 1 };

}  // namespace Game::LevelEditor
