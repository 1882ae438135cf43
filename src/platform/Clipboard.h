#pragma once

#include <string>

/// The system's clipboard.
namespace glimmer::Clipboard {

void SetText(const std::string& text);
std::string Text();

} // namespace glimmer::Clipboard
