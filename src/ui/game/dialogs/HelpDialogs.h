#pragma once

#include "common/DateTime.h"
#include "engine/ui/StateSwitch.h"
#include "ui/framework/BaseDialog.h"
#include "ui/game/board/GameLetter.h"

// Dialogs that explain the game. Those with a seen flag set it as they open.

namespace game {
class ZorbickBoardComponent;
class ZorbickHowToSettings;
} // namespace game

namespace glimmer {

class TileDragHelpDialog final : public Dialog<> {
public:
    static constexpr auto kSeenFlag = "tile_drag_help_seen";

    static Task<> Display();
    static bool HasSeen();

private:
    void Show() override;

    Elements<GameLetter> GameLetters{this, "gameLetters"};
    Tap _ok{this, "okButton", &TileDragHelpDialog::Close};
};

class WordSubmitHelpDialog final : public Dialog<> {
public:
    static constexpr auto kSeenFlag = "word_submit_help_seen";

    static Task<> Display();
    static bool HasSeen();

private:
    void Show() override;

    Tap _ok{this, "okButton", &WordSubmitHelpDialog::Close};
};

/// Explains the squares that multiply a letter or a word.
class BonusTilesHelpDialog final : public Dialog<> {
public:
    static constexpr auto kSeenFlag = "bonus_tiles_help_seen";

    static Task<> Display();
    static bool HasSeen();

private:
    void Show() override;

    Element<TextLabel> DoubleLetter{this, "doubleLetter"};
    Element<TextLabel> TripleLetter{this, "tripleLetter"};
    Element<TextLabel> DoubleWord{this, "doubleWord"};
    Element<TextLabel> TripleWord{this, "tripleWord"};
    Tap _ok{this, "okButton", &BonusTilesHelpDialog::Close};
};

/// A full board of sample words and the bonus that it earns: the heart of both dialogs below.
class ZorbickHowTo final : public Behaviour {
public:
    /// Also tells the tutorials that the help has opened.
    void Show(bool isTotalScoreEvent);

private:
    void RenderWords(const game::ZorbickBoardComponent& board, const game::ZorbickHowToSettings& settings);

    Element<TextLabel> ZorbickPoints{this, "zorbickPoints"};
    Elements<GameLetter> Word3{this, "word3"};
    Elements<GameLetter> Word4{this, "word4"};
    Elements<GameLetter> Word5{this, "word5"};
    Elements<GameLetter> Word6{this, "word6"};
    Elements<GameLetter> Word7{this, "word7"};
};

struct ZorbickHelpDialogParameters {
    bool IsTotalScoreEvent = false;
};

class ZorbickHelpDialog final : public Dialog<ZorbickHelpDialogParameters> {
public:
    static Task<> Display(bool isTotalScoreEvent);

private:
    void Show() override { HowTo->Show(Parameters().IsTotalScoreEvent); }

    Element<ZorbickHowTo> HowTo{this, "howTo"};
    Tap _ok{this, "okButton", &ZorbickHelpDialog::Close};
};

/// The same help on a day of the golden bonus. It closes by itself when the day ends.
class ZorbickGoldenHelpDialog final : public Dialog<> {
public:
    static Task<> Display();

private:
    void Show() override;
    void Update() override;

    struct Day : LayoutStates<Day> {
        static constexpr State Friday{"friday"}, Sunday{"sunday"};
    };
    /// What the event adds, by the player's variant.
    struct Bonus : LayoutStates<Bonus> {
        static constexpr State Plain{"plain"}, MorePoints{"morePoints"}, WithGems{"withGems"};
    };

    Switch<Day> dayStateSwitch{this, "dayStateSwitch"};
    Switch<Bonus> VariantStateSwitch{this, "variantStateSwitch"};
    Element<ZorbickHowTo> HowTo{this, "howTo"};
    Element<TextLabel> timerLabel{this, "timerLabel"};
    Tap _ok{this, "okButton", &ZorbickGoldenHelpDialog::Close};
    std::optional<DateTime> endsAt;
};

} // namespace glimmer
