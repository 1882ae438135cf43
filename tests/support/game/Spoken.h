#pragma once

#include "common/Culture.h"
#include "support/Labels.h"
#include "support/game/FakeDevice.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace glimmer::test {

/// Judges what a player of a language reads on the screens that show. A text is English when it is what an English
/// text of the sheets becomes, and none of the language's own texts: so a name or a word that the language writes as
/// English does passes where the language's sheet has it too.
class Spoken {
public:
    explicit Spoken(std::string_view locale);

    /// Every label that shows speaks the language. Each fault is told once, with where it was first seen.
    void Expect(std::string_view moment);

    /// What is wrong with a label that reads this, if anything.
    std::optional<std::string> FaultOf(const std::string& text) const;

    /// A text of the sheets as a label shows it, cut at its placeholders: "Round {round} of {total}" is "Round ",
    /// " of " and "".
    using Pieces = std::vector<std::string>;

private:
    std::vector<Pieces> _english;
    std::vector<Pieces> _own;
    std::set<std::string> _told;
};

/// The game's languages, for a journey that runs once in each: `testing::ValuesIn(GameLanguages), LanguageTestName`.
inline const std::vector<std::string> GameLanguages{"en-US", "fr", "de", "es"};
/// The language as a test's name: "enUS" for "en-US".
std::string LanguageTestName(const testing::TestParamInfo<std::string>& info);
/// The language as a phone gives it: "en_US" for "en-US".
std::string DeviceLanguageId(std::string locale);

/// A journey that runs once in each of the game's languages, on a phone that speaks it and writes its figures, and
/// looks at its screens:
/// `class TeamLanguageJourney : public InEachLanguage<TeamScreenJourney> {}`, instantiated over `GameLanguages`.
template <class Journey>
class InEachLanguage : public Journey, public testing::WithParamInterface<std::string> {
protected:
    template <class... Arguments>
    explicit InEachLanguage(Arguments&&... arguments)
        : Journey(std::forward<Arguments>(arguments)...), _spoken(this->GetParam()) {
        FakeDevice::Install(DeviceLanguageId(this->GetParam()));
        // The figures of a game started on that phone.
        Culture::SetCurrent(Culture(this->GetParam()));
    }

    /// Checks that the screen speaks the language and, where JOURNEY_PICTURES asks, saves its picture as
    /// "<language>/<moment>".
    void Look(std::string_view moment) {
        _spoken.Expect(moment);
        SaveJourneyPicture(PictureName(moment));
    }

    /// Fails for each label under `within` that is cramped, and pictures the window as `Look` does.
    void ExpectRoomy(const GameObject& within, std::string_view moment) {
        test::ExpectRoomy(within, PictureName(moment));
    }

    std::string PictureName(std::string_view moment) const { return this->GetParam() + "/" + std::string(moment); }

private:
    Spoken _spoken;
};

} // namespace glimmer::test
