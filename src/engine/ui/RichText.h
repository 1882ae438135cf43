#pragma once

#include <string>
#include <string_view>

/// The tags of a rich label: `<b>`, `<i>`, `<color=#RRGGBB>`, `<size=40>`, `<link=address>` and `<br>`. They need not
/// be closed. Anything else in angle brackets is shown as it stands.
namespace glimmer::RichText {

/// Makes text from outside, such as a player's name, show literally inside rich text.
std::string Escape(std::string_view text);

std::string ToHtml(std::string_view richText);

} // namespace glimmer::RichText
