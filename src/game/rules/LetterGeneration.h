#pragma once

#include "schema/tuning_match.pb.h"

#include <string>
#include <vector>

// Makes the sequence of letters from which both players of a match draw.
namespace glimmer {

/// By the template's tuning for the locale, or else for English.
std::string GenerateMatchGameLetters(int matchLetterEtid, const std::string& locale);

/// Deals a fixed set of letters in random order.
std::string GenerateMatchGameLettersBag(const game::ZorbickMatchLetterTuning& tuning);

/// Draws letter after letter by weight. Throws `std::runtime_error` when the tuning runs out of letters.
std::string GenerateMatchGameLettersGenerative(const game::ZorbickMatchLetterTuning& tuning);

/// Adds none while jokers are locked, or are handed out with each turn.
void InsertJokersInMatchGameLettersBag(std::vector<std::string>& letterBag);

} // namespace glimmer
