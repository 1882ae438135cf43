#pragma once

#include "engine/core/Object.h"
#include "schema/command_results.pb.h"
#include "schema/match_state.pb.h"
#include "schema/tuning_match.pb.h"

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace glimmer {

/// What a bot wants to play.
struct BotWordRequest {
    std::string Locale;
    std::string MatchId;
    /// The bot's earlier words in this match.
    std::set<std::string> PlayedWords;
    /// The slots that the bot has yet to fill, ascending.
    std::vector<int> OpenSlots;
    int DesiredPoints = 0;
    int AcceptablePointDeviation = 0;
    const game::ZorbickBoardComponent& Board;
    const game::ZorbickLettersComponent& Letters;
    const game::BotDifficultyTuning& Difficulty;
    int RoundNumber = 1;
    const game::MatchGameState& GameState;
    int WordSlotIndex = 0;
    int MaxLength = 0;
};

struct BotWord {
    /// Empty, with no points, when there is none.
    std::string Word;
    int Points = 0;
    /// May be lower than the one that was asked for.
    int WordSlotIndex = 0;
};

/// Chooses the words of bots. A bot has no rack: it takes everyday words from its language's list, aiming at a score.
/// "fr", "de" and "es" have lists of their own, and every other locale plays from the English one.
class BotWordManager final : public Object {
public:
    static constexpr auto BOT_WORD_PATH = "ZorbickWordLists/botWords.txt";
    static constexpr auto BOT_WORD_PATH_FRENCH = "ZorbickWordLists/botWords-fr.txt";
    static constexpr auto BOT_WORD_PATH_GERMAN = "ZorbickWordLists/botWords-de.txt";
    static constexpr auto BOT_WORD_PATH_SPANISH = "ZorbickWordLists/botWords-es.txt";
    static constexpr int MinWordLength = 3;
    static constexpr int MaxWordLength = 7;

    /// Loads the preferred locale's words, so that the first bot turn does not wait for them.
    void Init();

    /// Does nothing for a language that is loaded. Throws when its file is missing.
    void InitBotWordLanguage(std::string_view locale);

    /// The first word that scores close enough, else the closest one. It fits the slot that is returned with it.
    BotWord GetWord(const BotWordRequest& request);

    /// Follows the change that the bot's turn made to the saved list of recent words.
    void OnBotTurnSubmit(std::string_view locale, const game::MatchBotTurnSubmitCommandResult& result);

    // Each search takes up a list where the one before left it, so that bots do not keep playing the same words.
    int GetIndexForWordList(std::string_view locale, int length);
    void IncrementWordListIndex(std::string_view locale, int length);

private:
    struct WordList {
        const std::u16string& Next();

        std::vector<std::u16string> Words;
        size_t Index = 0;
    };

    struct BotWordLanguage {
        /// Null for a length that bots do not play.
        WordList* ListOf(int length);

        std::array<WordList, MaxWordLength - MinWordLength + 1> Lists;
        /// Copied from the player's record when the first word is chosen.
        std::optional<std::unordered_set<std::u16string>> LastWords;
    };

    class Search;

    static BotWordLanguage Load(std::string_view key, std::string_view path);
    BotWordLanguage& LanguageOf(std::string_view locale);

    std::map<std::string_view, BotWordLanguage> _botWordByLocale;
};

} // namespace glimmer
