/*
 * Builds saved records byte by byte in the protobuf wire format, so tests can store a plausible
 * save or one of an exact size.
 */
#include "Saves.h"

#include <cstdint>
#include <stdexcept>

namespace glimmer::test {
namespace {

// Seven bits a byte, lowest first, with the high bit set on all but the last: 300 becomes AC 02.
std::string Varint(std::uint64_t value) {
    std::string bytes;
    for (; value >= 0x80; value >>= 7U) {
        bytes += static_cast<char>((value & 0x7FU) | 0x80U);
    }
    return bytes + static_cast<char>(value);
}

// The key must fit one byte, so fields go up to 15.
std::string Delimited(int field, std::string_view value) {
    return static_cast<char>((field << 3) | 2) + Varint(value.size()) + std::string(value);
}

} // namespace

std::string Save(std::string_view state) {
    // Seconds 1,773,230,400 and no nanoseconds.
    const std::string time = '\x08' + Varint(1'773'230'400);
    return Delimited(1, "1.4.0") + Delimited(2, time) + Delimited(3, state);
}

std::string SaveOf(std::size_t totalBytes, char fill) {
    // A state of n bytes costs one byte of key and 1 to 10 of length, so the search starts 11
    // below the total. For 200 it ends at 197 + 1 + 2. No state gives 130, since 127 makes 129 and
    // 128 makes 131; that throws.
    for (std::size_t state = totalBytes < 12 ? 1 : totalBytes - 11; state + 2 <= totalBytes; ++state) {
        if (state + 1 + Varint(state).size() == totalBytes) {
            return Delimited(3, std::string(state, fill));
        }
    }
    throw std::invalid_argument("No record has " + std::to_string(totalBytes) + " bytes");
}

} // namespace glimmer::test
