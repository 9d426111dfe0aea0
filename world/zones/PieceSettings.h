#pragma once
// One kind of small decoration piece a backdrop scatters over its sectors: which pictures it
// may take, how many land in each sector and how much their size varies.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Reflect.h"

namespace Game {

struct PieceSettings {
    std::string title;
    // Resource paths of the piece templates (each carries a BackgroundDetail); one is chosen
    // at random for every piece.
    std::vector<std::string> templates;
    std::int32_t amountPerSector = 1;
    float minScale = 0.9f;
    float maxScale = 1.1f;

    ENGINE_FIELDS(PieceSettings, title, templates, amountPerSector, minScale, maxScale)

    // Content upkeep: an untitled entry takes the name of its first template.
    void Validate();
};

}  // namespace Game
