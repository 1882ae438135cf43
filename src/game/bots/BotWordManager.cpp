/*
 * Finds words for bots in per-language lists, which are read from a file on first use, shuffled
 * and then kept. GetWord runs a Search that scores words one after another until one comes close
 * enough to the wanted points. The lists remember their position between searches. Recent words
 * are copied from the player's record before a language's first search, and OnBotTurnSubmit has to
 * be called after each recorded turn to keep that copy in step.
 */
#include "game/bots/BotWordManager.h"

#include "base/GameState.h"
#include "base/PreferredLocale.h"
#include "common/Containers.h"
#include "common/Parse.h"
#include "common/Shuffle.h"
#include "common/Text.h"
#include "engine/core/Logger.h"
#include "engine/core/Paths.h"
#include "game/bots/BotRandom.h"
#include "game/rules/Scoring.h"
#include "player/Player.h"

namespace glimmer {
namespace {

constexpr Logger Log{"BotWordManager"};
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// The map of languages stores Key as a view, so it has to refer to text that outlives the map. A
// caller's locale string would not do.
struct WordFile {
    std::string_view Key;
    std::string_view Path;
};

WordFile FileFor(std::string_view locale) {
    // The match is exact, so "fr-CA" gets the default list. Locales without a list share one key,
    // and their words are loaded once.
    for (const WordFile file :
         {WordFile{"fr", BotWordManager::BOT_WORD_PATH_FRENCH}, WordFile{"de", BotWordManager::BOT_WORD_PATH_GERMAN},
          WordFile{"es", BotWordManager::BOT_WORD_PATH_SPANISH}}) {
        if (file.Key == locale) {
            return file;
        }
    }
    return {DefaultMatchLocale, BotWordManager::BOT_WORD_PATH};
}

/// A CR LF leaves an empty line behind, which is no word.
std::vector<std::string> ReadLines(std::string_view path) {
    auto text = Paths::ReadAsset(path);
    if (!text) {
        throw std::runtime_error(fmt::format("Could not open the word list {}", path));
    }
    // Left in place, the mark would become part of the first count on the first line.
    if (text->starts_with(ByteOrderMark)) {
        text->erase(0, ByteOrderMark.size());
    }
    std::ranges::replace(*text, '\r', '\n');
    return Split(*text, '\n');
}

bool HasPositiveCounts(std::string_view countsLine, size_t listCount) {
    std::vector<std::string> counts = Split(countsLine, ',');
    // Brings the line to one count per list. Surplus counts are ignored, and a missing one becomes
    // an empty string, which does not pass as a positive number.
    counts.resize(listCount);
    return std::ranges::all_of(counts, [](const std::string& count) { return TryParseInt(count).value_or(0) > 0; });
}

/// The letters that the bot has played as often as it may in this match.
std::u16string SpentLetters(const BotWordRequest& request) {
    std::u16string spent;
    if (const auto* used = FindOrNull(GameState::Player->Record().bot_letters_used(), request.MatchId)) {
        for (const auto& [letter, limit] : request.Difficulty.max_letters_per_game()) {
            // A limit of 0 or less means that the letter is unlimited. A match with no letters on
            // record has no spent ones.
            if (limit > 0 && ValueOr(used->bot_letters(), letter) >= limit) {
                spent += ToUtf16(letter);
            }
        }
    }
    return spent;
}

} // namespace

/// Tries ever shorter words, in ever lower slots, for as long as they score too much.
class BotWordManager::Search {
public:
    // The best word starts out empty but with the requested slot, which is what the caller gets
    // back if nothing is found. The request and the language are held by reference and must
    // outlive the search.
    Search(const BotWordRequest& request, BotWordLanguage& language)
        : _request(request),
          _language(language),
          _spentLetters(SpentLetters(request)),
          _slot(request.WordSlotIndex),
          _best{.WordSlotIndex = request.WordSlotIndex} {}

    BotWord Run() {
        for (int length = Fitting(_request.MaxLength); length >= MinWordLength; length = Fitting(length - 1)) {
            // Stops at a word that is close enough, or when the best one scores too little, since
            // shorter words are tried only to bring the score down. The list is never null here,
            // because the length stays between 3 and 7.
            if (FindAcceptableWord(*_language.ListOf(length)) || _best.Points < _request.DesiredPoints) {
                break;
            }
            // Moving first lets the next length fit the new slot: after 7 letters, a move to a
            // slot of 5 continues with 5, not 6. The length shrinks on every pass, so the loop
            // ends even without a lower slot.
            MoveToLowerSlot();
        }
        return _best;
    }

private:
    static constexpr int64_t NoDeviation = std::numeric_limits<int64_t>::max();

    int Fitting(int length) const {
        return std::min({length, MaxWordLength, WordSlotLength(_request.GameState, _slot)});
    }

    bool FindAcceptableWord(WordList& list) {
        const WordScorer scorer(_request.GameState, _request.Board, _request.Letters, _request.RoundNumber, _slot,
                                /*forPlayer=*/false);
        // Looks at each word at most once, wherever the list's position stands. An empty list
        // skips the loop, which keeps Next from dividing by zero.
        for (size_t left = list.Words.size(); left > 0; --left) {
            const std::u16string& word = list.Next();
            const int points = scorer.Score(word);
            // Computed in 64 bits so that the subtraction cannot overflow an int.
            const int64_t deviation = std::abs(int64_t{_request.DesiredPoints} - points);
            // A tie keeps the earlier word. The cheap comparison comes first, so the playability
            // checks run only for words that would improve the result.
            if (deviation >= _bestDeviation || !IsPlayable(word)) {
                continue;
            }
            _best = {.Word = ToUtf8(word), .Points = points, .WordSlotIndex = _slot};
            _bestDeviation = deviation;
            // With 20 points wanted and a deviation of 2 allowed, words scoring 27, 24 and 19 each
            // become the best in turn, and the search stops at 19.
            if (deviation <= _request.AcceptablePointDeviation) {
                return true;
            }
        }
        return false;
    }

    // Relies on GetWord having filled LastWords. With no spent letters, find_first_of finds
    // nothing and the first test passes.
    bool IsPlayable(const std::u16string& word) const {
        return word.find_first_of(_spentLetters) == std::u16string::npos && !_language.LastWords->contains(word) &&
               !_request.PlayedWords.contains(ToUtf8(word));
    }

    /// Any word for the lower slot replaces the best one so far, which stands only if there is none.
    void MoveToLowerSlot() {
        // The open slots are ascending, so searching from the back finds the highest one below:
        // from slot 4 with 0, 2 and 4 open, it is 2. If there is none, the slot and the best
        // deviation stay, and shorter words have to beat the word already found.
        const auto lower = std::find_if(_request.OpenSlots.rbegin(), _request.OpenSlots.rend(),
                                        [this](int slot) { return slot < _slot; });
        if (lower != _request.OpenSlots.rend()) {
            _slot = *lower;
            _bestDeviation = NoDeviation;
        }
    }

    const BotWordRequest& _request;
    BotWordLanguage& _language;
    const std::u16string _spentLetters;
    int _slot;
    BotWord _best;
    int64_t _bestDeviation = NoDeviation;
};

void BotWordManager::Init() {
    InitBotWordLanguage(PreferredLocale());
}

void BotWordManager::InitBotWordLanguage(std::string_view locale) {
    const WordFile file = FileFor(locale);
    // Checked up front because the arguments of emplace are evaluated first, which would read the
    // file again. If loading throws, nothing is stored and a later call tries again.
    if (!_botWordByLocale.contains(file.Key)) {
        _botWordByLocale.emplace(file.Key, Load(file.Key, file.Path));
    }
}

BotWord BotWordManager::GetWord(const BotWordRequest& request) {
    BotWordLanguage& language = LanguageOf(request.Locale);
    if (!language.LastWords) {
        language.LastWords.emplace();
        for (const std::string& word : GameState::Player->Record().bot_last_words()) {
            language.LastWords->insert(ToUtf16(word));
        }
    }
    return Search(request, language).Run();
}

void BotWordManager::OnBotTurnSubmit(std::string_view locale, const game::MatchBotTurnSubmitCommandResult& result) {
    // If the recent words have not been copied yet, there is nothing to update: the first GetWord
    // takes them from the record as it then stands.
    if (auto& lastWords = LanguageOf(locale).LastWords) {
        lastWords->insert(ToUtf16(result.bot_last_word_added()));
        lastWords->erase(ToUtf16(result.bot_last_word_removed()));
    }
}

int BotWordManager::GetIndexForWordList(std::string_view locale, int length) {
    const WordList* list = LanguageOf(locale).ListOf(length);
    return list ? static_cast<int>(list->Index) : 0;
}

void BotWordManager::IncrementWordListIndex(std::string_view locale, int length) {
    if (WordList* list = LanguageOf(locale).ListOf(length)) {
        ++list->Index;
    }
}

const std::u16string& BotWordManager::WordList::Next() {
    // The index keeps counting up and is wrapped only here: in a list of 4 words, index 6 gives
    // word 2. The list must not be empty.
    return Words[Index++ % Words.size()];
}

BotWordManager::WordList* BotWordManager::BotWordLanguage::ListOf(int length) {
    // Lengths 3 to 7 map to lists 0 to 4.
    return length >= MinWordLength && length <= MaxWordLength ? &At(Lists, length - MinWordLength) : nullptr;
}

BotWordManager::BotWordLanguage BotWordManager::Load(std::string_view key, std::string_view path) {
    const std::vector<std::string> lines = ReadLines(path);
    BotWordLanguage language;
    if (!HasPositiveCounts(lines.front(), language.Lists.size())) {
        // A bad count is only logged. The counts do not size the lists, which hold whatever words
        // the file contains.
        Log.Error("some word count had 0 language {}", key);
    }
    // The first line holds the counts and is skipped.
    for (const std::string& line : std::span(lines).subspan(1)) {
        std::u16string word = ToUtf16(line);
        // Length is measured in UTF-16 so that accented letters count once: "für" has 3 units
        // there but 4 bytes in UTF-8. Empty lines and words of other lengths have no list and are
        // dropped.
        if (WordList* list = language.ListOf(static_cast<int>(word.size()))) {
            list->Words.push_back(std::move(word));
        }
    }
    for (WordList& list : language.Lists) {
        Shuffle(list.Words, BotRandom());
    }
    return language;
}

BotWordManager::BotWordLanguage& BotWordManager::LanguageOf(std::string_view locale) {
    InitBotWordLanguage(locale);
    // Both calls map the locale through FileFor, so the key is present. Adding another language to
    // the map leaves the returned reference valid.
    return _botWordByLocale.at(FileFor(locale).Key);
}

} // namespace glimmer
