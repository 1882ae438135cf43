/*
 * Searches the dictionary for the words that a rack can spell, keeps them by length and draws
 * hints from them at random. GenerateHintWords fills the cache, and ActivateHintPowerup draws from
 * it, books the hint through commands and remembers the word so that the next draw skips it. The
 * cache is not tied to a match, so it has to be generated again whenever the rack or the open
 * slots change.
 */
#include "game/HintPowerupManager.h"

#include "base/GameState.h"
#include "base/PreferredLocale.h"
#include "base/ServiceLocator.h"
#include "commands/economy/ResourceCommands.h"
#include "commands/match/PowerUpCommands.h"
#include "common/Containers.h"
#include "common/Random.h"
#include "common/Text.h"
#include "content/KnownETs.h"
#include "engine/core/Logger.h"
#include "game/DAWGManager.h"
#include "game/quibbo/QuibboManager.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"

namespace glimmer {
namespace {

constexpr Logger Log{"HintPowerupManager"};
constexpr int ShortestHint = 2;
constexpr int LongestHint = 7;
// Has to name every length from ShortestHint to LongestHint: words of a length left out would be
// found but never drawn.
constexpr std::array WordLengthsPriority{5, 6, 7, 4, 3, 2};

using WordsByLength = std::map<int, std::vector<std::string>>;

/// Arranges the letters in every distinct order, and leaves an order as soon as no word begins with it.
class WordFinder {
public:
    WordFinder(std::string locale, const std::vector<std::string>& letters, int maxLength)
        : _locale(std::move(locale)), _maxLength(maxLength) {
        // Equal letters are pooled with a count, so swapping them yields no second order: A, A, B
        // gives three orders of full length, not six.
        for (const std::string& letter : SplitLetters(Join(letters, ""))) {
            const auto known = std::ranges::find(_stock, letter, &Stock::Letter);
            ++(known == _stock.end() ? _stock.emplace_back(Stock{letter}) : *known).Count;
        }
    }

    // Good for one call, since the result is moved out.
    WordsByLength FindAll() {
        Permute({}, 0);
        return std::move(_found);
    }

private:
    struct Stock {
        std::string Letter;
        int Count = 0;
    };

    void Permute(const std::string& prefix, int length) {
        // Tested before the search stops or goes deeper, because a word can also begin a longer
        // one.
        if (length >= ShortestHint && ServiceLocator::DawgManager->IsWordValid(_locale, prefix)) {
            _found[length].push_back(prefix);
        }
        if (length == _maxLength || !BeginsWord(prefix)) {
            return;
        }
        for (Stock& stock : _stock) {
            if (stock.Count > 0) {
                // The letter is taken for the deeper search and put back after it, so each branch
                // starts with the same stock.
                --stock.Count;
                Permute(prefix + stock.Letter, length + 1);
                ++stock.Count;
            }
        }
    }

    bool BeginsWord(const std::string& prefix) const {
        auto words = ServiceLocator::DawgManager->GetWordsWithPrefix(_locale, prefix);
        return words.begin() != words.end();
    }

    std::string _locale;
    int _maxLength;
    std::vector<Stock> _stock;
    WordsByLength _found;
};

// Gives 0 when no slot is open, and the search then finds nothing.
int LongestOpenSlot(const std::vector<ZorbickWordSlotData>& wordSlotData) {
    int longest = 0;
    for (const ZorbickWordSlotData& slot : wordSlotData) {
        if (!slot.MyTurn) {
            longest = std::max(longest, static_cast<int>(slot.Modifiers.size()));
        }
    }
    return longest;
}

std::string WordLocale() {
    if (ServiceLocator::QuibboManager) {
        return ServiceLocator::QuibboManager->WordLocale();
    }
    return PreferredLocale();
}

// Works on its own copy, so the excluded word stays in the cache. An empty result sends
// GetHintWord on to the next length.
std::string SelectRandomWord(std::vector<std::string> wordList, std::string_view excludeWord) {
    std::erase(wordList, excludeWord);
    return wordList.empty() ? std::string() : At(wordList, Random::Shared().Next(static_cast<int>(wordList.size())));
}

} // namespace

bool HintPowerupManager::SpeaksPlayersLanguage() {
    return PreferredLocale() == "en-US";
}

void HintPowerupManager::GenerateHintWords(const std::vector<std::string>& letters,
                                           const std::vector<ZorbickWordSlotData>& wordSlotData) {
    lastHintWordUsed.clear();
    // A longest open slot of 9 searches up to 7 letters, one of 4 up to 4.
    foundWordsCache = WordFinder(WordLocale(), letters, std::min(LongestOpenSlot(wordSlotData), LongestHint)).FindAll();
}

std::string HintPowerupManager::GetHintWord(std::string_view excludeWord) const {
    for (const int length : WordLengthsPriority) {
        if (std::string word = SelectRandomWord(ValueOr(foundWordsCache, length), excludeWord); !word.empty()) {
            return word;
        }
    }
    return {};
}

Task<std::string> HintPowerupManager::ActivateHintPowerup(std::string matchId, int gems) {
    const auto* turn = FindOrNull(GameState::Player->Record().player_turn_states(), matchId);
    if (!turn) {
        Log.Error("Trying to purchase hint powerup for non existing match");
        co_return std::string();
    }
    const std::string word = GetHintWord(lastHintWordUsed);
    std::vector<game::PlayerCommand> commands{MatchAddHintWordCommand::Create({.MatchId = matchId, .Word = word})};
    // An empty draw is still recorded but costs nothing, as does a word that the turn already
    // lists.
    if (gems > 0 && !word.empty() && std::ranges::find(turn->hint_words(), word) == turn->hint_words().end()) {
        commands.push_back(
            GrantResourceCommand::Create({.ResourceEtid = KnownETs::Coins, .Amount = -gems, .Source = "hint_powerup"}));
    }
    co_await EnqueueTogetherAndSave(std::move(commands));
    // Set only after the commands went through, so a failure there leaves the previous word
    // excluded.
    if (!word.empty()) {
        lastHintWordUsed = word;
    }
    co_return word;
}

} // namespace glimmer
