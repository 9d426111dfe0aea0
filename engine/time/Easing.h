#pragma once
// Easing functions: map the time ratio of a tween (0..1) to its value ratio. Every ease gives
// exactly 0 at 0 and exactly 1 at 1; the Back and Elastic ones overshoot in between.
#include <optional>
#include <string_view>

namespace Engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    OutBack,
    OutBounce,
    OutElastic,
    InBack,
    InOutBack,
    InBounce,
    InElastic,
};

// The ease a tween gets when none is set: out-quad (fast start, soft landing).
constexpr Ease kDefaultEase = Ease::OutQuad;

// t is clamped to [0, 1] (NaN reads as 0).
float Evaluate(Ease ease, float t);

// Names as the enumerators are spelled ("OutBack", "InOutCubic"), any letter case; nullopt
// for a name we do not know.
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace Engine
