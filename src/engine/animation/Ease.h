#pragma once

#include <string_view>

namespace glimmer {

// clang-format off
enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};
// clang-format on

/// The eased value of a progress from 0 to 1.
float Evaluate(Ease ease, float progress);

/// The ease that a layout names, as in "OutSine". An unknown name throws.
Ease ParseEase(std::string_view name);

} // namespace glimmer
