#pragma once

#include <string>
#include <string_view>

/// The language of the engine's own text handling, such as input methods. The game's texts do not depend on it.
namespace glimmer::RuntimeLocale {

/// The preference that keeps the selection.
inline constexpr std::string_view SelectedLocaleKey = "selected-locale";

/// False, and nothing is selected, when the engine does not know the code.
bool Select(const std::string& code);

} // namespace glimmer::RuntimeLocale
