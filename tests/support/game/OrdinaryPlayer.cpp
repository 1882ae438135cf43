/*
 * Picks a move in two stages. The active player's rack is matched against a locale's word list to
 * get the spotted words, then each of them is scored in each slot that the player has not filled
 * yet. Spotting draws from the player's own generator, so a choice depends on the seed and on the
 * draws made before it. Players are kept by locale for the life of the process, and starting
 * afresh resets their generators but not their vocabulary.
 */
#include "support/game/OrdinaryPlayer.h"

#include "base/GameState.h"
#include "common/Containers.h"
#include "common/Text.h"
#include "engine/core/Paths.h"
#include "game/rules/MatchTunings.h"
#include "game/rules/Scoring.h"
#include "player/Player.h"

#include <bit>
#include <map>

namespace glimmer::test {
namespace {

constexpr char16_t Joker = u'*';
/// By the word's length.
constexpr std::array SpottingPercent{0, 0, 0, 90, 70, 50, 35, 25};

// Letters whose codes are equal modulo 32 share a bit, so a mask can rule a word out but never
// prove that it fits. "apple" sets bits 1, 16, 12 and 5; a joker sets none.
uint32_t LetterBits(std::u16string_view letters) {
    uint32_t bits = 0;
    for (const char16_t letter : letters) {
        bits |= letter == Joker ? 0 : 1u << (letter % 32);
    }
    return bits;
}

// Works on its own copy of the rack, since each letter uses up a tile: the real one if there is
// one, else a joker. The rack "ap*" spells "app", with the joker as the second p, but not "appp".
bool CanSpell(std::u16string rack, std::u16string_view word) {
    for (const char16_t letter : word) {
        const size_t tile = rack.find(rack.find(letter) == rack.npos ? Joker : letter);
        if (tile == rack.npos) {
            return false;
        }
        rack.erase(tile, 1);
    }
    return true;
}

std::u16string RackOf(const game::MatchGameState& state) {
    const auto& bag = ValueAt(GameState::Player->Record().player_turn_states(), state.match_id()).bag_letters();
    std::u16string rack;
    for (const std::string& letter : SortedKeys(bag)) {
        rack.append(static_cast<size_t>(ValueAt(bag, letter)), ToUtf16(letter).at(0));
    }
    return rack;
}

bool HasFilled(const game::MatchGameState& state, int slot) {
    return std::ranges::any_of(state.turns(), [slot](const auto& turn) {
        return turn.player_id() == GameState::Player->Id() && turn.word_slot_index() == slot;
    });
}

} // namespace

OrdinaryPlayer::OrdinaryPlayer(const std::string& locale, int32_t seed) : _seed(seed), _random(seed) {
    const std::string suffix = locale == DefaultMatchLocale ? "" : "-" + locale;
    const auto lines = Split(Paths::ReadAsset("ZorbickWordLists/botWords" + suffix + ".txt").value(), '\n');
    for (const std::string& line : std::span(lines).subspan(1)) {
        const std::u16string word = ToUtf16(line);
        _vocabulary.push_back({word, LetterBits(word)});
    }
}

namespace {

std::map<std::string, OrdinaryPlayer>& KeptPlayers() {
    static std::map<std::string, OrdinaryPlayer> players;
    return players;
}

} // namespace

OrdinaryPlayer& OrdinaryPlayer::Of(const std::string& locale) {
    // The constructor, which reads the word list, runs only for a locale not yet in the map. Map
    // nodes stay put, so references handed out earlier remain valid as locales are added.
    return KeptPlayers().try_emplace(locale, locale).first->second;
}

void OrdinaryPlayer::SpotAfresh() {
    for (auto& [locale, player] : KeptPlayers()) {
        player._random = Random(player._seed);
    }
}

std::optional<PlayedWord> OrdinaryPlayer::ChooseWord(const game::MatchGameState& state) {
    const std::vector<std::u16string> words = SpotWords(RackOf(state));
    const int round = GetNumTurnsForPlayer(state, GameState::Player->Id()) + 1;
    std::optional<PlayedWord> best;
    // Starts at {false, 0}, so a word that leaves room must score above 0 to be chosen. Pairs
    // compare the fit first: {true, 4} beats {false, 30}. On a tie the earlier slot and word stay.
    std::pair<bool, int> bestAppeal;
    for (int slot = 0; slot < WordSlotCount(state); ++slot) {
        if (HasFilled(state, slot)) {
            continue;
        }
        const WordScorer scorer(state, GetBoardComponent(state.board_etid()), DefaultLettersComponent(), round, slot,
                                /*forPlayer=*/true);
        const int room = WordSlotLength(state, slot);
        for (const std::u16string& word : words) {
            const std::pair appeal{std::ssize(word) == room, scorer.Score(word)};
            if (std::ssize(word) <= room && appeal > bestAppeal) {
                bestAppeal = appeal;
                best = PlayedWord{slot, appeal.second, ToUtf8(word)};
            }
        }
    }
    return best;
}

std::vector<std::u16string> OrdinaryPlayer::SpotWords(const std::u16string& rack) {
    const uint32_t missing = ~LetterBits(rack);
    const auto jokers = std::ranges::count(rack, Joker);
    std::vector<std::u16string> words;
    for (const KnownWord& word : _vocabulary) {
        // The cheap test comes first: with the rack "ap*", "apple" lacks two letters against one
        // joker and is dropped. The draw comes last, so only words that can be spelled consume
        // one; another order would change which words a seed spots.
        if (std::popcount(word.Letters & missing) <= jokers && CanSpell(rack, word.Text) &&
            _random.Next(100) < At(SpottingPercent, word.Text.size())) {
            words.push_back(word.Text);
        }
    }
    return words;
}

} // namespace glimmer::test
