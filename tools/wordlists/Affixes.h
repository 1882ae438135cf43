#pragma once

#include "wordlists/WordFiles.h"

#include <map>

namespace glimmer::wordlists {

/// The prefix and suffix rules of a spelling checker's .aff file, run forwards: the checker itself can only tell
/// whether a form exists, not list the forms.
class Affixes {
public:
    /// Rules whose flag `isWanted` refuses are left out.
    Affixes(std::span<const Word> lines, bool (*isWanted)(char16_t flag));

    /// The stem of a .dic entry ("stem/FLAGS") and every form that its flags allow.
    Words Expand(WordView entry) const;

private:
    /// One position of a rule's condition: "a", "[abc]", "[^abc]" or ".".
    struct CharacterClass {
        Word Characters;
        bool IsNegated = false;
    };

    struct Rule {
        bool IsPrefix;
        Word Strip;
        Word Add;
        /// The suffix rules that may be applied to the result, such as its plural.
        Word NextFlags;
        std::vector<CharacterClass> Condition;

        bool AppliesTo(WordView word) const;
    };

    static std::vector<CharacterClass> ParseCondition(WordView text);
    std::span<const Rule> RulesOf(char16_t flag) const;
    void AddSuffixed(WordView word, WordView flags, bool mayContinue, Words& forms) const;

    std::map<char16_t, std::vector<Rule>> _rules;
};

} // namespace glimmer::wordlists
