#pragma once

#include <string>

namespace glimmer {

/// A random UUID in lower case, as "8-4-4-4-12" hexadecimal digits.
std::string NewGuid();

} // namespace glimmer
