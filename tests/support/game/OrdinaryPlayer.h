#pragma once

#include "common/Random.h"
#include "game/rules/TurnRules.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace glimmer::test {

/// Plays as most people do: knows only everyday words, overlooks more of them the longer they are, never swaps, and
/// likes best a word that fills its slot.
class OrdinaryPlayer {
public:
    explicit OrdinaryPlayer(const std::string& locale, int32_t seed = 1);

    /// The one of this locale that the process keeps, for learning a vocabulary takes a while.
    static OrdinaryPlayer& Of(const std::string& locale);
    /// Each kept one draws again from the start which words it spots, so that a test plays the same words whichever
    /// tests ran before it in the process.
    static void SpotAfresh();

    /// The active player's move from their rack in this match, with its score. Nothing when they see no word.
    std::optional<PlayedWord> ChooseWord(const game::MatchGameState& state);

private:
    struct KnownWord {
        std::u16string Text;
        /// A bit for each letter in it, for ruling most words out quickly.
        uint32_t Letters;
    };

    std::vector<std::u16string> SpotWords(const std::u16string& rack);

    std::vector<KnownWord> _vocabulary;
    int32_t _seed;
    Random _random;
};

} // namespace glimmer::test
