#pragma once

#include <string>
#include <string_view>

namespace glimmer::test {

/// A saved record as the game writes it, in its wire format: the build that wrote it, a time and the state.
std::string Save(std::string_view state);
/// A record of exactly `totalBytes` bytes, at least three, whose state is `fill` over and over.
std::string SaveOf(std::size_t totalBytes, char fill = 's');

} // namespace glimmer::test
