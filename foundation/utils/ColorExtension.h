#pragma once
#include "engine/base/Math.h"

namespace Quellis::Utils {

class ColorExtension {
public:
    // The same colour with its opacity replaced.
    static constexpr Engine::Color WithAlpha(Engine::Color color, float alpha) {
        return {color.r, color.g, color.b, alpha};
    }
};

}  // namespace Quellis::Utils
