#pragma once

#include <string>
#include <string_view>

/// The markup that localised texts may hold, and what the labels draw for it.
namespace glimmer::WildCards {

/// Expands "<strong>", "<br>" and "%APP_NAME%" in a localised text.
std::string Apply(std::string_view text);

/// Turns line feeds back into "<br>".
std::string Reverse(std::string_view text);

} // namespace glimmer::WildCards
