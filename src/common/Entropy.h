#pragma once

#include <cstdint>
#include <span>

/// The game's one source of unpredictable values: ids, keys and the seeds of new players.
namespace glimmer::Entropy {

void Fill(std::span<unsigned char> bytes);
std::uint32_t Next();

/// For tests alone: from now on the values follow from the seed, so that a run can be replayed.
void MakePredictable(std::uint64_t seed);

} // namespace glimmer::Entropy
