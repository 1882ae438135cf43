#include "support/game/Spoken.h"

#include "base/GameState.h"
#include "base/localization/Loc.h"
#include "base/localization/LocalizationSheet.h"
#include "base/localization/TextSources.h"
#include "base/localization/WildCards.h"
#include "common/GameFile.h"
#include "common/Text.h"
#include "content/KnownETs.h"
#include "engine/core/Paths.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <regex>

namespace glimmer::test {
namespace {

using Pieces = Spoken::Pieces;

Pieces PiecesOf(std::string_view text) {
    const std::string shown = WildCards::Apply(text);
    Pieces pieces(1);
    for (size_t at = 0; at < shown.size(); ++at) {
        const size_t close = shown[at] == '{' ? shown.find('}', at) : std::string::npos;
        if (close == std::string::npos) {
            pieces.back() += shown[at];
        } else {
            pieces.emplace_back();
            at = close;
        }
    }
    return pieces;
}

/// Whether the text is what the sheet's text becomes with some values in its placeholders.
bool Fits(const Pieces& pieces, std::string_view text) {
    if (pieces.size() == 1) {
        return text == pieces.front();
    }
    if (text.size() < pieces.front().size() + pieces.back().size() || !text.starts_with(pieces.front()) ||
        !text.ends_with(pieces.back())) {
        return false;
    }
    const size_t end = text.size() - pieces.back().size();
    size_t at = pieces.front().size();
    for (size_t middle = 1; middle + 1 < pieces.size(); ++middle) {
        at = text.find(pieces[middle], at);
        if (at == std::string_view::npos || at + pieces[middle].size() > end) {
            return false;
        }
        at += pieces[middle].size();
    }
    return true;
}

/// Whether some piece holds a word, three letters or more, that a player would read as English.
bool HasAWord(const Pieces& pieces) {
    static const std::regex Word("[A-Za-z]{3,}");
    return std::ranges::any_of(pieces, [](const std::string& piece) { return std::regex_search(piece, Word); });
}

/// Whether some piece holds a letter. A text of placeholders and marks alone ("{quantity} {resourceName}") fits
/// whatever a label reads, so it vouches for none as the language's own.
bool HasALetter(const Pieces& pieces) {
    return std::ranges::any_of(pieces, [](const std::string& piece) {
        return std::ranges::any_of(piece, [](char c) { return std::isalpha(static_cast<unsigned char>(c)) || c < 0; });
    });
}

/// Whether the word at `at` of the text is the first of a sentence, after the mark that ends the one before it.
bool StartsASentence(const std::string& text, size_t at) {
    const size_t before = text.find_last_not_of(' ', at == 0 ? 0 : at - 1);
    return before == std::string::npos || std::string_view(".!?").find(text[before]) != std::string_view::npos;
}

/// A thing of the game counted inside a phrase under the name that stands alone, where the language writes it in
/// lower case: "4 Échanges en réserve" for "4 échanges en réserve". A sentence's first word keeps its capital: "Tu as
/// des étoiles. Échange-les !" writes the verb, not the thing.
std::optional<std::string> CapitalInsideAPhrase(const std::string& text) {
    for (const int etid : {KnownETs::ResourceSwap, KnownETs::PremiumCurrency, KnownETs::Xp}) {
        const game::EntityTemplate& thing = GameState::Player->RequireEntityTemplate(etid);
        for (const int quantity : {2, 1}) {
            const std::string alone = Loc::GetFriendlyName(thing, quantity);
            if (alone == Loc::NameInSentence(thing, quantity)) {
                continue;
            }
            for (size_t at = text.find(' ' + alone); at != std::string::npos; at = text.find(' ' + alone, at + 1)) {
                if (!StartsASentence(text, at + 1)) {
                    return fmt::format("\"{}\" with a capital inside a phrase", alone);
                }
            }
        }
    }
    return std::nullopt;
}

} // namespace

Spoken::Spoken(std::string_view locale) {
    for (const std::filesystem::path& file : FileUtils::GatherFiles(Paths::ProjectFolder() / "content")) {
        if (file.filename() == fmt::format("{}.texts", PrimaryLocale)) {
            for (const AuthoredText& text : ReadTextFile(file)) {
                if (Pieces pieces = PiecesOf(text.Text); HasAWord(pieces)) {
                    _english.emplace_back(std::move(pieces));
                }
            }
        }
        if (file.filename() == fmt::format("{}.texts", locale)) {
            for (const AuthoredText& text : ReadTextFile(file)) {
                if (Pieces pieces = PiecesOf(text.Text); HasALetter(pieces)) {
                    _own.emplace_back(std::move(pieces));
                }
            }
        }
    }
}

std::optional<std::string> Spoken::FaultOf(const std::string& text) const {
    static const std::regex Placeholder(R"re(\{\w+\}|%[A-Z_]+%)re");
    if (const size_t colon = text.find(':');
        colon != std::string::npos && ParseSheetName(text.substr(0, colon)) && text.find(' ') == std::string::npos) {
        return "a key in place of its text";
    }
    if (std::regex_search(text, Placeholder)) {
        return "a placeholder left unfilled";
    }
    const auto fits = [&text](const Pieces& pieces) { return Fits(pieces, text); };
    if (std::ranges::any_of(_english, fits) && std::ranges::none_of(_own, fits)) {
        return "English";
    }
    return CapitalInsideAPhrase(text);
}

void Spoken::Expect(std::string_view moment) {
    for (const Ref<TextLabel>& label : Scene::Root().GetComponentsInChildren<TextLabel>()) {
        if (!label->ActiveInHierarchy() || label->Text().empty()) {
            continue;
        }
        const std::string text = label->Text();
        if (const std::optional<std::string> fault = FaultOf(text); fault && _told.insert(text).second) {
            ADD_FAILURE() << moment << ", " << label->Path() << " reads " << *fault << ": \"" << text << '"';
        }
    }
}

std::string LanguageTestName(const testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    std::erase(name, '-');
    return name;
}

std::string DeviceLanguageId(std::string locale) {
    std::ranges::replace(locale, '-', '_');
    return locale;
}

} // namespace glimmer::test
