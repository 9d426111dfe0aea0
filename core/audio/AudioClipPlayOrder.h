#pragma once
#include <cstdint>

namespace Game::Audio {

// How the next clip of a sound with several clips is chosen.
enum class AudioClipPlayOrder : std::int32_t {
    FirstToLast = 0,
    Random = 1,
    LastToFirst = 2,
};

}  // namespace Game::Audio
