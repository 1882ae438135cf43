/*
 * Hashes bytes with OpenSSL and writes each digest as hexadecimal text, with one shared helper
 * behind the public functions.
 */
#include "common/HashUtils.h"

#include "common/Text.h"

#include <fmt/format.h>
#include <openssl/evp.h>

#include <stdexcept>
#include <vector>

namespace glimmer::HashUtils {
namespace {

std::string HexDigest(const EVP_MD* algorithm, std::string_view data) {
    // The size comes from the algorithm, so the 16 bytes of an MD5 become 32 hexadecimal digits.
    std::vector<unsigned char> digest(static_cast<size_t>(EVP_MD_get_size(algorithm)));
    if (EVP_Digest(data.data(), data.size(), digest.data(), nullptr, algorithm, nullptr) != 1) {
        throw std::runtime_error(fmt::format("The {} digest is not available", EVP_MD_get0_name(algorithm)));
    }
    return fmt::format("{:02x}", fmt::join(digest, ""));
}

} // namespace

std::string CreateMD5(std::string_view text) {
    std::string ascii;
    // This walks code points, not bytes, so the two UTF-8 bytes of "é" give a single "?".
    for (const char32_t character : ToCodePoints(text)) {
        ascii += character < 0x80 ? static_cast<char>(character) : '?';
    }
    return CreateMD5OfBytes(ascii);
}

std::string CreateMD5OfBytes(std::string_view bytes) {
    return ToUpper(HexDigest(EVP_md5(), bytes));
}

std::string SHA256(std::string_view data) {
    return HexDigest(EVP_sha256(), data);
}

std::string SHA1(std::string_view data) {
    return HexDigest(EVP_sha1(), data);
}

} // namespace glimmer::HashUtils
