#pragma once

#include "game/rules/MatchState.h"
#include "schema/event_content.pb.h"
#include "schema/tuning_match.pb.h"

#include <cstdint>
#include <span>

// Lays out the word slots of a new match. Tuning that leaves no way to do so throws `std::out_of_range`.
namespace glimmer {

using WordLengths = std::span<const int>;

inline WordLengths AsWordLengths(const google::protobuf::RepeatedField<int32_t>& lengths) {
    return {lengths.data(), static_cast<size_t>(lengths.size())};
}

/// Without override lengths, the slots of three to seven letters.
game::MatchGameBoardState GenerateFtueBoardState(bool solo, WordLengths overrideWordLengths = {});

/// The slot lengths that the board's tuning offers the player now.
WordLengths ChooseWordLengths(const game::ZorbickBoardComponent& board);

game::MatchGameBoardState GenerateBoardState(const game::ZorbickBoardComponent& board, WordLengths wordLengths);

/// Deals the modifiers round the slots, and drops one that no slot can take.
game::MatchGameBoardState GenerateBoardStateVariant(WordLengths wordLengths,
                                                    std::span<const LetterSlotModifier> modifiers,
                                                    int maxBonusesPerWord);

// Everyone who plays in an event gets the same board, which follows from its id.
game::MatchGameBoardState GenerateHighScoreEventBoardState(const game::ZorbickBoardComponent& board,
                                                           const game::HighScoreEventComponent& event, int32_t eventId);
game::MatchGameBoardState GenerateTotalScoreEventBoardState(const game::TotalScoreEventComponent& event,
                                                            int32_t eventId);

} // namespace glimmer
