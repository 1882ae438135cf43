#pragma once

#include <string>
#include <string_view>

/// The phone's store for small secrets. The desktop's stand-in keeps them, unencrypted, in a folder inside the data
/// folder that only its owner may enter. Failures throw.
namespace glimmer::SecureKeyStore {

/// Empty when nothing is stored under the key.
std::string GetValue(std::string_view key);

/// Replaces the value in one step.
void SetValue(std::string_view key, std::string_view value);

void DeleteValue(std::string_view key);

} // namespace glimmer::SecureKeyStore
