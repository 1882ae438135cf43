/*
 * Parses affix rules into a table by flag and applies them to dictionary entries to list their
 * forms. An entry's flags select rules; each rule checks the word's edge against its condition,
 * strips some letters and adds others. Suffixes come first, up to two deep, and then each prefix
 * is put before the stem and the suffixed forms.
 */
#include "wordlists/Affixes.h"

#include <algorithm>

namespace glimmer::wordlists {
namespace {

/// "PFX" or "SFX", the flag, what to strip, what to add, the condition. The line that opens a group has one less.
constexpr std::size_t RuleFields = 5;

struct Flagged {
    WordView Text;
    WordView Flags;
};

// Both parts are views into `text`, which must outlive them. Without a slash the flags are empty.
Flagged SplitFlags(WordView text) {
    const std::size_t slash = text.find(u'/');
    return {text.substr(0, slash), slash == WordView::npos ? WordView() : text.substr(slash + 1)};
}

// A "0" in a rule stands for no letters.
Word EmptyIfZero(WordView text) {
    return text == u"0" ? Word() : Word(text);
}

} // namespace

Affixes::Affixes(std::span<const Word> lines, bool (*isWanted)(char16_t)) {
    for (const Word& line : lines) {
        const auto fields = Split(line);
        // The count is tested first, as the later fields are read by index. It also passes over
        // the line that opens a group.
        if (fields.size() < RuleFields || (fields[0] != u"PFX" && fields[0] != u"SFX") || !isWanted(fields[1][0])) {
            continue;
        }
        // The added text may carry flags of its own, as in "er/S", which allow a further suffix.
        const auto [add, nextFlags] = SplitFlags(fields[3]);
        _rules[fields[1][0]].push_back({fields[0] == u"PFX", EmptyIfZero(fields[2]), EmptyIfZero(add), Word(nextFlags),
                                        ParseCondition(fields[4])});
    }
}

// Gives one class for each letter position: "[^aeiou]y" becomes a negated "aeiou" and then "y".
std::vector<Affixes::CharacterClass> Affixes::ParseCondition(WordView text) {
    std::vector<CharacterClass> condition;
    while (!text.empty()) {
        std::size_t length = 1;
        if (text.starts_with(u'[')) {
            const WordView inside = text.substr(1, text.find(u']') - 1);
            const bool isNegated = inside.starts_with(u'^');
            condition.push_back({Word(inside.substr(isNegated ? 1 : 0)), isNegated});
            // The 2 counts the brackets. The minimum keeps remove_prefix within the text when the
            // closing one is absent.
            length = std::min(inside.size() + 2, text.size());
        } else if (text.starts_with(u'.')) {
            // A negated class with no letters excludes nothing, so it matches any letter.
            condition.push_back({.IsNegated = true});
        } else {
            condition.push_back({Word(1, text.front())});
        }
        text.remove_prefix(length);
    }
    return condition;
}

bool Affixes::Rule::AppliesTo(WordView word) const {
    if (word.size() < Condition.size() || !(IsPrefix ? word.starts_with(Strip) : word.ends_with(Strip))) {
        return false;
    }
    // A prefix condition is held against the start of the word, a suffix condition against its
    // end, both before anything is stripped.
    const WordView tested = word.substr(IsPrefix ? 0 : word.size() - Condition.size(), Condition.size());
    return std::ranges::equal(Condition, tested, [](const CharacterClass& allowed, char16_t c) {
        // A plain class needs the letter to be found, a negated one needs it to be absent.
        return (allowed.Characters.find(c) == Word::npos) == allowed.IsNegated;
    });
}

// An unknown flag, or one refused on loading, has no rules and so adds no forms.
std::span<const Affixes::Rule> Affixes::RulesOf(char16_t flag) const {
    const auto rules = _rules.find(flag);
    return rules == _rules.end() ? std::span<const Rule>() : rules->second;
}

void Affixes::AddSuffixed(WordView word, WordView flags, bool mayContinue, Words& forms) const {
    for (const char16_t flag : flags) {
        for (const Rule& rule : RulesOf(flag)) {
            if (!rule.IsPrefix && rule.AppliesTo(word)) {
                // Stripping "y" and adding "ier" turns "happy" into "happier"; the condition
                // "[^aeiou]y" allows it because 'p' is no vowel.
                Word form = Word(word.substr(0, word.size() - rule.Strip.size())) + rule.Add;
                if (mayContinue) {
                    // Passing false stops after the second suffix, so flags that lead back to
                    // themselves cannot recurse forever. The form is moved away only after this
                    // call has read it.
                    AddSuffixed(form, rule.NextFlags, false, forms);
                }
                forms.push_back(std::move(form));
            }
        }
    }
}

Words Affixes::Expand(WordView entry) const {
    const auto [stem, flags] = SplitFlags(entry);
    Words forms{Word(stem)};
    AddSuffixed(stem, flags, true, forms);

    // Fixed before the loop adds to `forms`, so that prefixes are not stacked on prefixed forms.
    const std::size_t unprefixedCount = forms.size();
    for (const char16_t flag : flags) {
        for (const Rule& rule : RulesOf(flag)) {
            for (std::size_t i = 0; rule.IsPrefix && i < unprefixedCount; ++i) {
                if (rule.AppliesTo(forms[i])) {
                    forms.push_back(rule.Add + forms[i].substr(rule.Strip.size()));
                }
            }
        }
    }
    return forms;
}

} // namespace glimmer::wordlists
