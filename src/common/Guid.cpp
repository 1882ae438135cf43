/*
 * Makes a random identifier by filling sixteen bytes from Entropy, setting the fixed bits and
 * printing lower-case hex, so a predictable Entropy gives repeatable identifiers.
 */
#include "common/Guid.h"

#include "common/Entropy.h"

#include <fmt/format.h>

#include <array>
#include <span>

namespace glimmer {

std::string NewGuid() {
    std::array<unsigned char, 16> bytes{};
    Entropy::Fill(bytes);
    // Only the upper half of the byte is replaced: 0xAB becomes 0x4B.
    bytes[6] = (bytes[6] & 0x0F) | 0x40; // version 4
    bytes[8] = (bytes[8] & 0x3F) | 0x80; // the RFC 4122 variant

    const auto group = [&bytes](size_t start, size_t length) {
        return fmt::format("{:02x}", fmt::join(std::span(bytes).subspan(start, length), ""));
    };
    // Sixteen bytes make 32 digits, and four hyphens bring the text to 36 characters.
    return fmt::format("{}-{}-{}-{}-{}", group(0, 4), group(4, 2), group(6, 2), group(8, 2), group(10, 6));
}

} // namespace glimmer
