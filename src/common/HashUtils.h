#pragma once

#include <string>
#include <string_view>

/// Digests as hexadecimal text: MD5 in upper case, the others in lower case.
namespace glimmer::HashUtils {

/// Of the text in ASCII, in which every other character is a "?".
std::string CreateMD5(std::string_view text);

std::string CreateMD5OfBytes(std::string_view bytes);
std::string SHA256(std::string_view data);
std::string SHA1(std::string_view data);

} // namespace glimmer::HashUtils
