#pragma once
// The recipes of the game's sounds.
#include <string>
#include <string_view>
#include <vector>

#include "tools/synth/Dsp.h"

namespace Synth {

// The clips of one sound-effect id, in the order they are numbered on disk (Id_1, Id_2, ...);
// empty for an id without a recipe.
std::vector<Buffer> MakeEffect(std::string_view id);

struct MusicLoop {
    std::string name;
    Buffer samples;  // loops seamlessly: its end runs straight into its start
};
std::vector<MusicLoop> MakeMusic();

}  // namespace Synth
