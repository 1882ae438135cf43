#pragma once

#include "dictionary/Sequence.h"
#include "engine/core/Object.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace Lexiweft {
template <typename TPayload>
class Dawg;
}

namespace glimmer {

/// The game's dictionaries, each loaded when it is first needed. "fr", "de" and "es" have their own; every other
/// locale is served by the English one. Words are compared as they stand, and the dictionaries are in lower case.
/// A file that is missing or damaged makes the call that needed it throw.
class DAWGManager final : public Object {
public:
    using WordAndFlag = std::pair<std::string, bool>;

    /// Loads the preferred locale's dictionary, so that the first word check does not wait for it.
    void Init();

    /// Replaces the dictionary that serves the locale with a fresh copy of its file.
    void LoadDawg(std::string_view locale);

    bool IsWordValid(std::string_view locale, std::string_view word);

    /// The prefix if it is a word, and every longer word that begins with it, found as the caller iterates.
    Lexiweft::Sequence<WordAndFlag> GetWordsWithPrefix(std::string_view locale, std::string_view prefix);

private:
    /// Shared with the sequences that are handed out, which may outlive a reload or this manager.
    using Dictionary = std::shared_ptr<const Lexiweft::Dawg<bool>>;

    const Dictionary& DictionaryFor(std::string_view locale);

    std::map<std::string_view, Dictionary> _dawgByLocale;
};

} // namespace glimmer
