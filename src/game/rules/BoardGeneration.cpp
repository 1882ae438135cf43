/*
 * Builds the multiplier layout of a new board as a list of word slots, which ToBoard finally
 * copies into the message. Ordinary matches get either a classic board, with one letter multiplier
 * per slot, or a spread one, where modifiers are dealt round a shuffled pool of slots; the
 * player's experiment variant decides. Tutorial boards use fixed layouts by length. Ordinary
 * boards draw from the match set-up generator, while event boards draw from generators seeded with
 * the event id, so there the number and order of draws are part of the result.
 */
#include "game/rules/BoardGeneration.h"

#include "base/GameState.h"
#include "common/Containers.h"
#include "common/Shuffle.h"
#include "content/tuning/Gated.h"
#include "game/rules/MatchSetUpRandom.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"

#include <numeric>

namespace glimmer {
namespace {

constexpr auto None = SlotModifier::None;
constexpr auto DL = SlotModifier::DoubleLetter;
constexpr auto TL = SlotModifier::TripleLetter;
constexpr auto DW = SlotModifier::DoubleWord;
constexpr auto TW = SlotModifier::TripleWord;

/// Longer slots end in a word multiplier.
constexpr int LongestPlainSlot = 5;
// Counts the multipliers already in a slot, so a seven letter slot that starts with its word
// multiplier has room for two more.
constexpr int MaxBonusesPerSpreadWord = 3;
constexpr std::array FtueWordLengths{3, 4, 5, 6, 7};
// Each slot takes one by its own index, so a classic board can have at most five slots.
constexpr std::array ClassicMultipliers{DL, DL, DL, TL, TL};
constexpr std::array SpreadLetterMultipliers{DL, DL, DL, DL, TL, TL, TL};
// Dealt from front to back, so the word multipliers find their slots before letter multipliers
// fill them.
constexpr std::array SpreadAllMultipliers{DW, TW, DL, DL, DL, DL, TL, TL, TL};

using WordSlot = std::vector<LetterSlotModifier>;

game::MatchGameBoardState ToBoard(const std::vector<WordSlot>& slots) {
    game::MatchGameBoardState board;
    for (const WordSlot& slot : slots) {
        board.add_word_slots()->mutable_letter_slots()->Add(slot.begin(), slot.end());
    }
    return board;
}

WordSlot BareSlot(int length) {
    return WordSlot(static_cast<size_t>(std::max(length, 0)), None);
}

// Only lengths 6 and 7 get one; a length of 8 comes back bare.
WordSlot SlotWithWordMultiplier(int length) {
    WordSlot slot = BareSlot(length);
    if (length == 6) {
        slot.back() = DW;
    } else if (length == 7) {
        slot.back() = TW;
    }
    return slot;
}

template <class List>
auto DrawFrom(const List& list, Random& random) {
    return At(list, random.Next(static_cast<int>(list.size())));
}

// A length without a layout gives no slot at all, while 0 gives an empty one.
std::optional<WordSlot> FtueSlot(int length, bool solo) {
    static const std::map<int, WordSlot> Layouts{
        {0, {}},
        {3, {None, None, DL}},
        {4, {None, TL, None, None}},
        {5, {TL, None, None, None, None}},
        {6, {None, None, None, DL, None, DW}},
        {7, {DL, None, None, None, None, None, TW}},
    };
    const WordSlot* layout = FindOrNull(Layouts, length);
    if (!layout) {
        return std::nullopt;
    }
    // Solo play strips the multipliers from slots of up to five letters and leaves 6 and 7 as laid
    // out. Variant 1 strips them all.
    const bool isBare = (solo && length <= LongestPlainSlot) ||
                        GameState::Player->GetExperimentVariant(ExperimentNames::TutorialVariant) == 1;
    return isBare ? BareSlot(length) : *layout;
}

/// The positions of a new slot at which the earlier slots have left room for one more multiplier.
std::vector<int> UncrowdedPositions(const std::vector<WordSlot>& earlierSlots, int length,
                                    const game::ZorbickBoardComponent& board) {
    std::vector<int> positions;
    // In a longer slot the last position is left out, as SlotWithWordMultiplier puts the word
    // multiplier there for lengths 6 and 7.
    for (int position = 0; position < (length > LongestPlainSlot ? length - 1 : length); ++position) {
        const auto used = std::ranges::count_if(earlierSlots, [&](const WordSlot& slot) {
            return position < std::ssize(slot) && At(slot, position) != None;
        });
        // An unused position is open whatever the tuning says. Otherwise the limit counts
        // multipliers of any kind at that position: with a limit of 2, a third is refused, and the
        // DW closing a six letter slot counts against position 5 of a seven letter one.
        if (used == 0 || used < ValueAt(board.modifier_max_letter_by_index(), position)) {
            positions.push_back(position);
        }
    }
    return positions;
}

/// One letter multiplier in every slot.
game::MatchGameBoardState ClassicBoard(const game::ZorbickBoardComponent& board, WordLengths wordLengths,
                                       Random& multiplierOrder, Random& positionDraws) {
    auto multipliers = ClassicMultipliers;
    Shuffle(multipliers, multiplierOrder);
    std::vector<WordSlot> slots;
    for (const int length : wordLengths) {
        WordSlot slot = SlotWithWordMultiplier(length);
        // The slot joins the list only afterwards, so the list's size is this slot's own index and
        // its own word multiplier does not count as an earlier one. If no position is open, the
        // empty list ends in an exception.
        At(slot, DrawFrom(UncrowdedPositions(slots, length, board), positionDraws)) = At(multipliers, slots.size());
        slots.push_back(std::move(slot));
    }
    return ToBoard(slots);
}

bool IsWordMultiplier(LetterSlotModifier modifier) {
    return modifier == DW || modifier == TW;
}

bool TryPlace(WordSlot& slot, LetterSlotModifier modifier) {
    // A slot holds at most one word multiplier, wherever it stands. A refusal returns before the
    // draw and so leaves the generator untouched.
    if (IsWordMultiplier(modifier) && std::ranges::any_of(slot, IsWordMultiplier)) {
        return false;
    }
    std::vector<size_t> freePositions;
    for (size_t position = 0; position < slot.size(); ++position) {
        if (slot[position] == None) {
            freePositions.push_back(position);
        }
    }
    if (freePositions.empty()) {
        return false;
    }
    slot[DrawFrom(freePositions, MatchSetUpRandom())] = modifier;
    return true;
}

/// The first slot that can take the modifier leaves the pool with it, and so do the full ones before it.
void DealToPool(std::vector<WordSlot*>& pool, LetterSlotModifier modifier, int maxBonusesPerWord) {
    for (auto entry = pool.begin(); entry != pool.end();) {
        WordSlot& slot = **entry;
        // Size less bare positions is the number of multipliers in the slot, the initial word
        // multiplier included.
        if (std::ssize(slot) - std::ranges::count(slot, None) >= maxBonusesPerWord) {
            entry = pool.erase(entry);
        } else if (TryPlace(slot, modifier)) {
            pool.erase(entry);
            return;
        } else {
            // A slot that refuses this modifier, for example a second word multiplier, stays in
            // the pool and may take the next one.
            ++entry;
        }
    }
}

/// An event's id is cut to 32 bits, and so may be negative.
template <class Event>
WordLengths EventWordLengths(const Event& event, int32_t eventId) {
    const int count = event.board_configs_size();
    // Adding the count lifts a negative remainder: for id -7 and 3 configurations, -7 % 3 is -1,
    // then 2. A count of 0 skips the division and leaves the failure to At.
    const int index = count == 0 ? 0 : (eventId % count + count) % count;
    return AsWordLengths(At(event.board_configs(), index).word_slot_lengths());
}

/// Word multipliers among the last three positions, and letter multipliers on all but a few of the others.
WordSlot DenseSlot(int length, int32_t eventId, Random& random) {
    WordSlot slot = BareSlot(length);
    std::vector<int> open(slot.size());
    std::iota(open.begin(), open.end(), 0);
    const int bound = length <= LongestPlainSlot ? 3 : 4;

    // The upper bound is left out, so slots of up to five letters get 1 or 2 word multipliers and
    // longer ones 2 or 3.
    const int wordMultipliers = random.Next(bound - 2, bound);
    std::array offsets{1, 2, 3};
    // The seed is the event's id alone, so the offsets come out in the same order for each slot of
    // the board.
    ShuffleSeeded(offsets, eventId);
    for (const int offset : std::span(offsets).first(static_cast<size_t>(wordMultipliers))) {
        At(slot, length - offset) = random.Next(2) == 0 ? TW : DW;
        std::erase(open, length - offset);
    }

    // The list shrinks as the index grows, so every other entry stays bare. All players' boards must agree on that.
    const int barePositions = random.Next(1, bound);
    ShuffleSeeded(open, eventId);
    // With five entries and three to bare, the steps remove the first, third and fifth of the
    // shuffled list, because each removal moves the rest down by one.
    for (int index = 0; index < barePositions && index < std::ssize(open); ++index) {
        open.erase(open.begin() + index);
    }

    for (const int position : open) {
        At(slot, position) = random.Next(2) == 0 ? TL : DL;
    }
    return slot;
}

} // namespace

game::MatchGameBoardState GenerateFtueBoardState(bool solo, WordLengths overrideWordLengths) {
    std::vector<WordSlot> slots;
    for (const int length : overrideWordLengths.empty() ? WordLengths(FtueWordLengths) : overrideWordLengths) {
        // Lengths without a layout are dropped, so the board may have fewer slots than lengths
        // asked for.
        if (auto slot = FtueSlot(length, solo)) {
            slots.push_back(std::move(*slot));
        }
    }
    return ToBoard(slots);
}

// The result only borrows the numbers held in the board's tuning, which must outlive it.
WordLengths ChooseWordLengths(const game::ZorbickBoardComponent& board) {
    const auto* config = FirstPassing(board.board_configs());
    if (!config) {
        return AsWordLengths(board.default_board_config().word_lengths());
    }
    const auto& options = config->word_lengths_options();
    return AsWordLengths(At(options, MatchSetUpRandom().Next(options.size())).word_lengths());
}

game::MatchGameBoardState GenerateBoardState(const game::ZorbickBoardComponent& board, WordLengths wordLengths) {
    switch (GameState::Player->GetExperimentVariant(ExperimentNames::BonusSpots)) {
    case 1:
        return GenerateBoardStateVariant(wordLengths, SpreadLetterMultipliers, MaxBonusesPerSpreadWord);
    case 2:
        return GenerateBoardStateVariant(wordLengths, SpreadAllMultipliers, MaxBonusesPerSpreadWord);
    default:
        // Both parameters name the same generator, so the position draws continue where the
        // shuffle stopped.
        return ClassicBoard(board, wordLengths, MatchSetUpRandom(), MatchSetUpRandom());
    }
}

game::MatchGameBoardState GenerateBoardStateVariant(WordLengths wordLengths,
                                                    std::span<const LetterSlotModifier> modifiers,
                                                    int maxBonusesPerWord) {
    std::vector<WordSlot> slots;
    std::ranges::transform(wordLengths, std::back_inserter(slots), SlotWithWordMultiplier);
    std::vector<WordSlot*> pool;
    for (const LetterSlotModifier modifier : modifiers) {
        if (pool.empty()) {
            // The pool points into the slots, so that list must not grow from here on. The pool is
            // refilled and shuffled anew when it runs empty: with five slots that all have room,
            // seven modifiers give each slot one and two slots a second.
            std::ranges::transform(slots, std::back_inserter(pool), [](WordSlot& slot) { return &slot; });
            Shuffle(pool, MatchSetUpRandom());
        }
        DealToPool(pool, modifier, maxBonusesPerWord);
    }
    return ToBoard(slots);
}

game::MatchGameBoardState GenerateHighScoreEventBoardState(const game::ZorbickBoardComponent& board,
                                                           const game::HighScoreEventComponent& event,
                                                           int32_t eventId) {
    Random multiplierOrder(eventId);
    // A second generator with the same seed keeps the positions independent of how many numbers
    // the shuffle takes.
    Random positionDraws(eventId);
    return ClassicBoard(board, EventWordLengths(event, eventId), multiplierOrder, positionDraws);
}

game::MatchGameBoardState GenerateTotalScoreEventBoardState(const game::TotalScoreEventComponent& event,
                                                            int32_t eventId) {
    // One generator runs through all the slots, so changing the order of the lengths changes the
    // draws of each later slot.
    Random random(eventId);
    std::vector<WordSlot> slots;
    for (const int length : EventWordLengths(event, eventId)) {
        slots.push_back(DenseSlot(length, eventId, random));
    }
    return ToBoard(slots);
}

} // namespace glimmer
