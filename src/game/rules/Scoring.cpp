/*
 * Works out what letters and words score and which bonus a match pays. FindPrices combines a
 * locale's letter points with the round's multiplier, and ModifiersOf supplies the slot's squares,
 * with or without the local player's boosters. GetPointsForLetter returns these two parts
 * separately for one letter, while WordScorer prepares both once and then applies them to whole
 * words. The bonus half depends on the board, the match's event and a weekly bonus day that is
 * measured in two fixed time offsets.
 */
#include "game/rules/Scoring.h"

#include "base/Feature.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "common/Containers.h"
#include "common/Text.h"
#include "content/KnownETs.h"
#include "engine/core/Logger.h"
#include "game/rules/MatchTunings.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"

namespace glimmer {
namespace {

constexpr Logger Log{"ZorbickGameManager"};
constexpr int UnlistedLetterPoints = 1;
constexpr int DorizBonusEventAmount = 300;
/// The variant of the bonus days' experiment whose meter shows gems, and the gems that it pays.
constexpr int DorizBonusGemsVariant = 2;
constexpr int DorizBonusGems = 5;

/// What letters are worth in one language and round.
struct LetterPrices {
    int Scaled(int basePoints) const {
        // The product is formed in float and only then widened, and this decides close cases: 5
        // points at 0.7 give exactly 3.5 in float, whereas a product in double would stay just
        // below it.
        return RoundToInt(static_cast<double>(RoundMultiplier * static_cast<float>(basePoints)));
    }

    // Refers into the letters component, which must therefore outlive the prices.
    const google::protobuf::Map<std::string, int32_t>& BasePoints;
    float RoundMultiplier;
};

std::optional<LetterPrices> FindPrices(const game::MatchGameState* gameState, std::string_view givenLocale,
                                       const game::ZorbickBoardComponent& board,
                                       const game::ZorbickLettersComponent& letters, int roundNumber) {
    // Only an empty locale becomes the default one. A locale without letter points is logged and
    // yields no prices.
    const std::string locale = MatchLocaleOrDefault(givenLocale);
    const auto* points = FindOrNull(letters.locales(), locale);
    if (!points) {
        Log.Error("missing locale {}", locale);
        return std::nullopt;
    }
    const float* multiplier = FindOrNull(board.turn_letter_multiplier(), roundNumber);
    if (!multiplier) {
        Log.Error("no multiplier for round {}", roundNumber);
        return std::nullopt;
    }
    // The very first first-time match scores every round at face value. The round must still have
    // a multiplier, since the lookup above has already returned without one.
    const bool isVeryFirstMatch = gameState && gameState->is_ftue_match() && gameState->ftue_match_index() == 0;
    return LetterPrices{points->letter_points(), isVeryFirstMatch ? 1.0f : *multiplier};
}

/// Empty for a slot that the board lacks.
std::vector<LetterSlotModifier> ModifiersOf(const game::MatchGameState* gameState, int wordSlotIndex, bool forPlayer) {
    if (!gameState || wordSlotIndex < 0 || wordSlotIndex >= WordSlotCount(*gameState)) {
        return {};
    }
    // A default player has no boosters, so its view of the slot is the bare board. With forPlayer
    // set, the local player must be in the match or this throws.
    const auto& withoutBoosters = game::MatchGamePlayer::default_instance();
    return GetUsedSlotModifiers(*gameState, wordSlotIndex, forPlayer ? RequireMyPlayer(*gameState) : withoutBoosters);
}

LetterSlotModifier ModifierAt(const std::vector<LetterSlotModifier>& modifiers, size_t position) {
    // Positions past the end count as plain squares. This covers words longer than the slot, the
    // empty list of a missing slot, and a negative letter index, which becomes a huge number when
    // cast to size_t.
    return position < modifiers.size() ? modifiers[position] : SlotModifier::None;
}

// Word modifiers give 1 here and letter modifiers give 1 in WordFactor, so a square acts on its
// letter or on the word but never on both.
int LetterFactor(LetterSlotModifier modifier) {
    return modifier == SlotModifier::DoubleLetter ? 2 : modifier == SlotModifier::TripleLetter ? 3 : 1;
}

int WordFactor(LetterSlotModifier modifier) {
    return modifier == SlotModifier::DoubleWord ? 2 : modifier == SlotModifier::TripleWord ? 3 : 1;
}

// Expects a time already shifted to the coast in question, as its weekday is taken as it stands.
bool IsBonusDay(DateTime time) {
    return time.DayOfWeek() == DayOfWeek::Friday || time.DayOfWeek() == DayOfWeek::Sunday;
}

} // namespace

LetterScore GetPointsForLetter(const game::MatchGameState* gameState, std::string_view locale,
                               const game::ZorbickBoardComponent& board, const game::ZorbickLettersComponent& letters,
                               const std::string& letter, int letterIndex, int roundNumber, int wordSlotIndex,
                               bool forPlayer) {
    if (letter.empty()) {
        return {};
    }
    const auto prices = FindPrices(gameState, locale, board, letters, roundNumber);
    if (!prices) {
        return {};
    }
    // Points holds the price scaled for the round without the modifier, which is returned beside
    // it for the caller to apply. A letter that the locale does not list is worth 1 before
    // scaling.
    return {.Points = prices->Scaled(ValueOr(prices->BasePoints, letter, UnlistedLetterPoints)),
            .Modifier = ModifierAt(ModifiersOf(gameState, wordSlotIndex, forPlayer), static_cast<size_t>(letterIndex))};
}

int GetWordScore(const game::MatchGameState& gameState, const game::ZorbickBoardComponent& board,
                 const game::ZorbickLettersComponent& letters, std::string_view word, int roundNumber,
                 int wordSlotIndex, bool forPlayer) {
    if (word.empty()) {
        return 0;
    }
    // Builds the whole price table for one word. To score many words on the same slot and round,
    // keep one WordScorer and call Score repeatedly.
    return WordScorer(gameState, board, letters, roundNumber, wordSlotIndex, forPlayer).Score(ToUtf16(word));
}

WordScorer::WordScorer(const game::MatchGameState& gameState, const game::ZorbickBoardComponent& board,
                       const game::ZorbickLettersComponent& letters, int roundNumber, int wordSlotIndex, bool forPlayer)
    : _modifiers(ModifiersOf(&gameState, wordSlotIndex, forPlayer)) {
    const auto prices = FindPrices(&gameState, gameState.locale(), board, letters, roundNumber);
    if (!prices) {
        return;
    }
    // Has to be set before the loop, which fills the table's gaps with it.
    _unlistedPoints = prices->Scaled(UnlistedLetterPoints);
    for (const auto& [letter, basePoints] : prices->BasePoints) {
        // The table is indexed by a single UTF-16 unit, so listed letters of several units are
        // left out; their units are priced one by one when a word is scored.
        if (const std::u16string units = ToUtf16(letter); units.size() == 1) {
            const size_t unit = units.front();
            // Grows but never shrinks the table, whatever order the map yields. If A, unit 65,
            // comes first, the table gets 66 cells with 0 to 64 at the unlisted price; a later B
            // adds one more.
            _points.resize(std::max(_points.size(), unit + 1), _unlistedPoints);
            _points[unit] = prices->Scaled(basePoints);
        }
    }
}

int WordScorer::Score(std::u16string_view word) const {
    int sum = 0;
    int factor = 1;
    for (size_t position = 0; position < word.size(); ++position) {
        const LetterSlotModifier modifier = ModifierAt(_modifiers, position);
        sum = WrappingAdd(sum, WrappingMultiply(PointsOf(word[position]), LetterFactor(modifier)));
        factor = WrappingMultiply(factor, WordFactor(modifier));
    }
    // Word factors apply to the finished sum, wherever their square lies, and multiply each other.
    // Letters worth 3, 1 and 1 on None, DoubleLetter and DoubleWord give 3 + 2 + 1 = 6, doubled to
    // 12. Wrapping arithmetic keeps an overflow from being undefined behaviour.
    return WrappingMultiply(sum, factor);
}

int WordScorer::PointsOf(char16_t letter) const {
    return letter < _points.size() ? _points[letter] : _unlistedPoints;
}

int GetZorbickBonusAmount(const game::MatchGameState& gameState) {
    const auto& board = GetBoardComponent(gameState.board_etid());
    // A total-score event has its own bonus, which the bonus day does not change.
    if (gameState.total_score_event_id() > 0) {
        return board.zorbick_bonus_total_score_event();
    }
    return GetZorbickBonusOfTheDay(board);
}

int GetZorbickBonusOfTheDay(const game::ZorbickBoardComponent& board) {
    // The event's amount replaces the board's bonus and is not added to it.
    return IsDorizBonusEventActive() ? DorizBonusEventAmount : board.zorbick_bonus();
}

bool IsDorizBonusEventActive() {
    return IsDorizBonusEventActiveAt(GameTime::Now());
}

bool IsDorizBonusEventActiveAt(DateTime utcTime) {
    // The time passed in only decides the day; whether the feature is unlocked is read as of the
    // call.
    return Feature::IsUnlocked(KnownETs::FeatureDorizBonusEvent) && DorizBonusDayAt(utcTime).has_value();
}

int GetZorbickBonusGemsAt(DateTime utcTime) {
    if (!IsDorizBonusEventActiveAt(utcTime)) {
        return 0;
    }
    const int variant = GameState::Player->GetExperimentVariant(ExperimentNames::DorizBonusEvent);
    // Other variants still get the raised bonus amount on a bonus day, but no gems.
    return variant == DorizBonusGemsVariant ? DorizBonusGems : 0;
}

// Shifts the time by two fixed offsets, without daylight saving, and takes the first that falls on
// a bonus day. A Friday bonus thus runs for 27 hours, from Friday 05:00 UTC, midnight in the east,
// to Saturday 08:00 UTC, midnight in the west.
std::optional<DorizBonusDay> DorizBonusDayAt(DateTime utcNow) {
    constexpr TimeSpan WestOffset = std::chrono::hours(8);
    constexpr TimeSpan EastOffset = std::chrono::hours(5);
    // The west's day is the later; where it is not yet a day of the bonus, the east's already is.
    for (const DateTime coast : {utcNow - WestOffset, utcNow - EastOffset}) {
        if (IsBonusDay(coast)) {
            // The end is the west's midnight even when the east matched, so it does not jump
            // during the bonus. At Friday 06:00 UTC the west is still on Thursday and the east on
            // Friday 01:00, which gives Saturday 08:00 UTC; at Saturday 07:00 UTC the west's
            // Friday gives the same.
            return DorizBonusDay{.Day = coast.DayOfWeek(), .EndsAt = coast.Date().AddDays(1) + WestOffset};
        }
    }
    return std::nullopt;
}

} // namespace glimmer
