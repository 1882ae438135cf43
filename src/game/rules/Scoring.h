#pragma once

#include "common/DateTime.h"
#include "game/rules/MatchState.h"
#include "schema/tuning_match.pb.h"

#include <optional>
#include <string>
#include <string_view>

// `roundNumber` counts from 1. `forPlayer` scores for the local player, whose boosters then count. A locale or round
// that the tuning lacks is logged, and scores 0.
namespace glimmer {

struct LetterScore {
    /// With the round's multiplier, but without the modifier.
    int Points = 0;
    LetterSlotModifier Modifier = SlotModifier::None;

    bool operator==(const LetterScore&) const = default;
};

/// A letter that is not on the board has the slot `NoWordSlot`, and needs no game state.
LetterScore GetPointsForLetter(const game::MatchGameState* gameState, std::string_view locale,
                               const game::ZorbickBoardComponent& board, const game::ZorbickLettersComponent& letters,
                               const std::string& letter, int letterIndex, int roundNumber, int wordSlotIndex,
                               bool forPlayer);

int GetWordScore(const game::MatchGameState& gameState, const game::ZorbickBoardComponent& board,
                 const game::ZorbickLettersComponent& letters, std::string_view word, int roundNumber,
                 int wordSlotIndex, bool forPlayer);

/// Scores many words in one slot and round, looking the tuning up once.
class WordScorer {
public:
    WordScorer(const game::MatchGameState& gameState, const game::ZorbickBoardComponent& board,
               const game::ZorbickLettersComponent& letters, int roundNumber, int wordSlotIndex, bool forPlayer);

    int Score(std::u16string_view word) const;

private:
    int PointsOf(char16_t letter) const;

    std::vector<LetterSlotModifier> _modifiers;
    /// By code unit, as far as the last letter that the locale prices.
    std::vector<int> _points;
    int _unlistedPoints = 0;
};

/// The points for filling every slot of this match.
int GetZorbickBonusAmount(const game::MatchGameState& gameState);
/// Those of a game on this board that is no score event's: raised on the days of the bonus event.
int GetZorbickBonusOfTheDay(const game::ZorbickBoardComponent& board);

/// The raised bonus of Fridays and Sundays, on either coast of the US: now, or at a moment in UTC.
bool IsDorizBonusEventActive();
bool IsDorizBonusEventActiveAt(DateTime utcTime);

/// The gems that filling every slot pays beside its points: some on a day of the raised bonus, for a player who sees
/// that day's meter with gems on it, else none. Those of the day that the board was filled on, at a moment in UTC.
int GetZorbickBonusGemsAt(DateTime utcTime);

/// The day of the raised bonus that runs at a moment, and when it ends: it begins with that day on the east coast
/// and lasts until the day ends on the west coast.
struct DorizBonusDay {
    glimmer::DayOfWeek Day = DayOfWeek::Friday;
    /// In UTC.
    DateTime EndsAt;
};
/// None while neither coast is on a day of the bonus.
std::optional<DorizBonusDay> DorizBonusDayAt(DateTime utcNow);

} // namespace glimmer
