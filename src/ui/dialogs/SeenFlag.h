#pragma once

#include <string>

namespace glimmer {

/// The player's flag by which a help dialog is shown unasked only once.
namespace SeenFlag {

/// Whatever its value.
bool IsSet(const std::string& flag);
void Set(const std::string& flag);

} // namespace SeenFlag

} // namespace glimmer
