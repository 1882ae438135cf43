#pragma once

#include "engine/scene/Geometry.h"

/// The colours that code gives to text. Layouts take theirs from the theme.
namespace glimmer::Colors {

inline constexpr Color DefaultTextColor{0.169f, 0.137f, 0.314f};
inline constexpr Color EmphasisTextColor{0.949f, 0.463f, 0.180f};
inline constexpr Color SpendTextButtonColor{1, 1, 1};
inline constexpr Color SpendTextButtonColorInvalid{0.62f, 0.07f, 0.22f};

} // namespace glimmer::Colors
