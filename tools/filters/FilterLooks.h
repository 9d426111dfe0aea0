#pragma once
// The looks of the game's colour filters, as colour to colour functions (components 0..1).
// The lookup strips and the filter buttons' pictures are both painted from them.
#include <string>
#include <vector>

namespace FilterTool {

struct Rgb {
    float r = 0, g = 0, b = 0;
};

struct FilterLook {
    std::string name;  // what levels store
    std::string file;  // base name of the strip and the picture
    Rgb (*grade)(Rgb) = nullptr;  // null: no strip (the entry without a filter)
};

// "NO_LUT" first, then the colour filters in the order the editor lists them.
const std::vector<FilterLook>& Looks();

}  // namespace FilterTool
