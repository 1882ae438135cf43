#pragma once

#include <optional>
#include <string>

namespace glimmer {

/// For analytics: what is being played, while the game screen is the active screen.
std::optional<std::string> ActiveGameMode();

} // namespace glimmer
