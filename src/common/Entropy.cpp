/*
 * Fills bytes from OpenSSL's generator, or from a seeded one once MakePredictable has been called;
 * Next draws its four bytes through Fill and so follows the same switch.
 */
#include "common/Entropy.h"

#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <bit>
#include <optional>
#include <random>
#include <stdexcept>

namespace glimmer::Entropy {
namespace {

std::optional<std::mt19937_64> predictable;

} // namespace

void Fill(std::span<unsigned char> bytes) {
    if (predictable) {
        // Keeps the low eight bits of each 64-bit draw, so filling four bytes advances the
        // sequence by four.
        std::ranges::generate(bytes, [] { return static_cast<unsigned char>((*predictable)()); });
    } else if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        throw std::runtime_error("The system has no source of random bytes");
    }
}

std::uint32_t Next() {
    std::array<unsigned char, sizeof(std::uint32_t)> bytes{};
    Fill(bytes);
    return std::bit_cast<std::uint32_t>(bytes);
}

void MakePredictable(std::uint64_t seed) {
    predictable.emplace(seed);
}

} // namespace glimmer::Entropy
