#pragma once

#include <cstdint>

namespace Lexiweft {

/// The word that follows the signature of a dictionary file.
enum class FormatVersion : std::int32_t { Matrix = 1, Yale = 2 };

/// The first word of a versioned file; any other value is the node count of a file in the old layout.
/// It is derived from the letters "DAWG" by shifts that push every bit out. Files rely on the zero that is left.
constexpr std::int32_t GetSignature() {
    constexpr char Letters[] = "DAWG";
    std::uint32_t signature = Letters[0] + Letters[1];
    signature <<= (Letters[2] + 8) % 32;
    signature <<= (Letters[3] + 16) % 32;
    signature <<= 24;
    return static_cast<std::int32_t>(signature);
}

static_assert(GetSignature() == 0);

} // namespace Lexiweft
