/*
 * Builds the letter string of a match in one of two ways, chosen by the tuning's strategy. The bag
 * way expands the letter limits into a list, adds jokers, shuffles it and deals it out. The
 * generative way draws by weight until the string is long enough, with LetterGenerator keeping
 * limits, distances and clusters. Both append through LetterSequence, which tracks the run of
 * consonants and so decides when a vowel is due. All randomness comes from MatchSetUpRandom, so
 * the number and order of draws affect everything drawn from it afterwards.
 */
#include "game/rules/LetterGeneration.h"

#include "common/Containers.h"
#include "common/Shuffle.h"
#include "common/Text.h"
#include "content/ET.h"
#include "content/tuning/MatchTuning.h"
#include "engine/core/Logger.h"
#include "game/rules/MatchSetUpRandom.h"
#include "game/rules/MatchState.h"

namespace glimmer {
namespace {

constexpr Logger Log{"ZorbickGameManager"};
constexpr int DrawAttempts = 51;
constexpr int Percent = 100;

using Tuning = game::ZorbickMatchLetterTuning;

/// The letters so far, and the run of consonants at their end.
class LetterSequence {
public:
    explicit LetterSequence(const Tuning& tuning) : _tuning(tuning) {}

    const std::string& Text() const { return _text; }
    int Length() const { return _length; }
    bool IsVowel(const std::string& letter) const { return _tuning.vowels_weights().contains(letter); }

    // The run is counted before the next letter is chosen: with a maximum of 3, three consonants
    // in a row make the fourth letter a vowel. A maximum of 0 turns the rule off.
    bool NeedsVowel() const {
        return _tuning.max_distance_between_vowels() > 0 && _consonantRun >= _tuning.max_distance_between_vowels();
    }

    void Append(const std::string& letter) {
        // An empty letter changes neither text nor length, so the loop in Generate simply comes
        // round and picks again.
        if (letter.empty()) {
            Log.Error("failed to roll letter");
            return;
        }
        _text += letter;
        // Length counts UTF-16 units, not entries: a letter of two units moves it by 2, so the
        // last letter can carry the text past letters_per_match.
        _length += Utf16Length(letter);
        _consonantRun = IsVowel(letter) ? 0 : _consonantRun + 1;
    }

private:
    const Tuning& _tuning;
    std::string _text;
    int _length = 0;
    int _consonantRun = 0;
};

class WeightedLetters {
public:
    void Add(const google::protobuf::Map<std::string, int32_t>& weights) { MergeIn(_weights, weights); }
    bool Remove(const std::string& letter) { return _weights.erase(letter) > 0; }

    bool CanDraw(std::predicate<std::string> auto isAllowed) const {
        return std::ranges::any_of(_weights, [&](const auto& entry) {
            return entry.second > 0 && !entry.first.empty() && isAllowed(entry.first);
        });
    }

    /// Empty when no letter has any weight.
    std::string Draw() const {
        int total = 0;
        for (const auto& [letter, weight] : _weights) {
            total += weight;
        }
        // The roll walks down the weights. With A at 3 and B at 1, a roll of 2 drops to -1 at A
        // and gives A, while a roll of 3 drops to 0 at A and to -1 at B.
        int remaining = MatchSetUpRandom().Next(total);
        for (const auto& [letter, weight] : _weights) {
            remaining -= weight;
            if (remaining < 0) {
                return letter;
            }
        }
        return {};
    }

private:
    // Sorted, because a protobuf map has no fixed iteration order and the same roll must land on
    // the same letter.
    std::map<std::string, int> _weights;
};

// Keeps two pools: _vowels for forced vowels, and _letters, which holds vowels and consonants, for
// ordinary draws. A letter that uses up its limit has to leave both. The tuning is held by
// reference and must outlive the generator.
class LetterGenerator {
public:
    explicit LetterGenerator(const Tuning& tuning) : _tuning(tuning), _sequence(tuning) {
        _vowels.Add(tuning.vowels_weights());
        _letters.Add(tuning.vowels_weights());
        _letters.Add(tuning.consonants_weights());
    }

    std::string Generate() {
        while (_sequence.Length() < _tuning.letters_per_match()) {
            const std::string letter = Pick();
            if (!letter.empty()) {
                // Must run before Append: the length still equals the position at which this
                // letter will start, and that is the value stored for the distance checks.
                NotePlacement(letter);
            }
            _sequence.Append(letter);
        }
        return _sequence.Text();
    }

private:
    std::string Pick() {
        // A due vowel goes ahead of a due cluster. The cluster stays pending, since TakeDueCluster
        // is not called on this path, and gets its turn at a later pick.
        if (_sequence.NeedsVowel()) {
            // Checked before drawing, because an empty vowel pool would otherwise yield empty
            // letters and Generate would never finish.
            RequireLetterLeft(_vowels.CanDraw([](const std::string&) { return true; }));
            return _vowels.Draw();
        }
        const std::string clustered = TakeDueCluster();
        return clustered.empty() ? DrawAllowedLetter() : clustered;
    }

    /// Every cluster that is due is spent, and the last of them gives the letter.
    std::string TakeDueCluster() {
        std::string letter;
        std::erase_if(_pendingClusters, [&](const auto& pending) {
            const auto& cluster = ValueAt(_tuning.clustered_letters(), pending.first);
            const bool isDue = _sequence.Length() - pending.second >= cluster.cluster_max_distance();
            if (isDue) {
                letter = cluster.letter_to_cluster();
            }
            return isDue;
        });
        return letter;
    }

    std::string DrawAllowedLetter() const {
        // Draws from the full pool and rejects what is not allowed, so the weights keep their
        // proportions among the allowed letters.
        for (int attempt = 0; attempt < DrawAttempts; ++attempt) {
            if (std::string letter = _letters.Draw(); !letter.empty() && IsAllowed(letter)) {
                return letter;
            }
        }
        // When every attempt fails, this tells bad luck from a dead end. It throws if no letter
        // could pass; otherwise the empty result makes Generate try again.
        RequireLetterLeft(_letters.CanDraw([this](const std::string& letter) { return IsAllowed(letter); }));
        return {};
    }

    bool IsAllowed(const std::string& letter) const {
        const int* limit = FindOrNull(_tuning.max_letter_instances(), letter);
        if (limit && ValueOr(_counts, letter) >= *limit) {
            return false;
        }
        const int* last = FindOrNull(_lastPositions, letter);
        // Positions are compared by where letters start. With a distance of 3, a letter at
        // position 4 is refused at lengths 5 and 6 and allowed again at 7.
        return !last || _sequence.Length() - *last >= ValueOr(_tuning.min_letter_distances(), letter);
    }

    void NotePlacement(const std::string& letter) {
        const int* limit = FindOrNull(_tuning.max_letter_instances(), letter);
        // Counts are kept only for letters with a limit. On reaching it the letter leaves both
        // pools; the result of the vowel removal is ignored because a consonant was never in that
        // pool.
        if (limit && ++_counts[letter] == *limit) {
            _vowels.Remove(letter);
            if (!_letters.Remove(letter)) {
                throw std::runtime_error(fmt::format("The letter {} has a limit but no weight", letter));
            }
        }
        _lastPositions[letter] = _sequence.Length();
        const auto* cluster = FindOrNull(_tuning.clustered_letters(), letter);
        if (cluster && MatchSetUpRandom().Next(Percent) >= cluster->percent_chance()) {
            _pendingClusters[letter] = _sequence.Length();
        }
    }

    void RequireLetterLeft(bool isLeft) const {
        if (!isLeft) {
            throw std::runtime_error(fmt::format("The letters of \"{}\" ran out after {} of {}", _tuning.stats_name(),
                                                 _sequence.Length(), _tuning.letters_per_match()));
        }
    }

    const Tuning& _tuning;
    LetterSequence _sequence;
    WeightedLetters _vowels;
    WeightedLetters _letters;
    std::map<std::string, int> _counts;
    std::map<std::string, int> _lastPositions;
    /// Where each letter stands that has yet to pull its partner after it.
    std::map<std::string, int> _pendingClusters;
};

std::vector<std::string> FillBag(const Tuning& tuning) {
    std::vector<std::string> bag;
    // Sorted keys give the bag the same order before each shuffle, so the outcome depends on the
    // generator alone and not on protobuf's map order.
    for (const std::string& letter : SortedKeys(tuning.max_letter_instances())) {
        std::fill_n(std::back_inserter(bag), ValueAt(tuning.max_letter_instances(), letter), letter);
    }
    InsertJokersInMatchGameLettersBag(bag);
    return bag;
}

// Takes the front of the shuffled bag, or the first vowel when one is due. Without a vowel left it
// logs and deals the front anyway, so a bag is always dealt to its end. The bag must not be empty.
auto NextFromBag(const std::vector<std::string>& bag, const LetterSequence& sequence) {
    if (sequence.NeedsVowel()) {
        const auto vowel = std::ranges::find_if(bag, [&](const auto& letter) { return sequence.IsVowel(letter); });
        if (vowel != bag.end()) {
            return vowel;
        }
        Log.Error("failed to get vowel min distance bag");
    }
    return bag.begin();
}

} // namespace

std::string GenerateMatchGameLetters(int matchLetterEtid, const std::string& locale) {
    const auto& locales = ET::Require(matchLetterEtid).components().zorbick_match_letters().locales();
    // Only a locale without an entry of its own falls back to the default one.
    const Tuning& tuning = ValueAt(locales, locales.contains(locale) ? locale : DefaultMatchLocale);
    return tuning.strategy() == game::Bag ? GenerateMatchGameLettersBag(tuning)
                                          : GenerateMatchGameLettersGenerative(tuning);
}

std::string GenerateMatchGameLettersBag(const Tuning& tuning) {
    std::vector<std::string> bag = FillBag(tuning);
    Shuffle(bag, MatchSetUpRandom());
    LetterSequence sequence(tuning);
    while (!bag.empty()) {
        const auto next = NextFromBag(bag, sequence);
        // The letter is copied into the sequence before the erase, which invalidates the iterator.
        sequence.Append(*next);
        bag.erase(next);
    }
    return sequence.Text();
}

std::string GenerateMatchGameLettersGenerative(const Tuning& tuning) {
    return LetterGenerator(tuning).Generate();
}

void InsertJokersInMatchGameLettersBag(std::vector<std::string>& letterBag) {
    if (!JokerTileComponent::FeatureUnlocked()) {
        return;
    }
    const auto& joker = JokerTileComponent::GetComponent();
    if (!JokerTileComponent::ShouldForceAddEarlyMatchJokers(joker)) {
        std::fill_n(std::back_inserter(letterBag), joker.jokers_in_bag_count(), joker.joker_literal());
    }
}

} // namespace glimmer
