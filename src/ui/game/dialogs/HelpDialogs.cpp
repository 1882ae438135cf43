/*
 * Fills the dialogs that explain dragging, submitting, bonus squares and the full-board bonus. The
 * dialogs with a seen flag store it in Show, and HasSeen reads it back. Sample words go through
 * SpellSample, which scores their letters from tuning. ZorbickHowTo is the part that the plain and
 * golden help share, and the golden one adds a countdown that closes it.
 */
#include "ui/game/dialogs/HelpDialogs.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/TimeFormat.h"
#include "common/Text.h"
#include "events/ViewEventBus.h"
#include "game/rules/MatchTunings.h"
#include "game/rules/Scoring.h"
#include "player/Player.h"
#include "ui/dialogs/SeenFlag.h"
#include "ui/game/board/ByLocale.h"

namespace glimmer {
namespace {

constexpr int TimerParts = 2;

/// Tiles beyond the end of the word stay as they are.
void SpellSample(const Elements<GameLetter>& tiles, std::string_view word, const std::string& locale,
                 const game::ZorbickBoardComponent& board) {
    const std::vector<std::string> letters = SplitLetters(word);
    // The shorter of the two sets the limit: a word of 3 letters on 5 tiles draws indices 0 to 2,
    // and a word that is too long loses its last letters.
    for (int index = 0; index < std::min(tiles.Count(), static_cast<int>(letters.size())); ++index) {
        // Samples are scored as in round 1 and outside any word slot, so the points shown follow
        // the tuning of the letters and the board.
        const LetterScore score = GetPointsForLetter(nullptr, locale, board, DefaultLettersComponent(), letters[index],
                                                     index, /*roundNumber=*/1, NoWordSlot, /*forPlayer=*/true);
        tiles[index]->Render(GameLetter::NoOwner, letters[index], score.Points);
    }
}

} // namespace

GLIMMER_SCRIPT(TileDragHelpDialog);
GLIMMER_SCRIPT(WordSubmitHelpDialog);
GLIMMER_SCRIPT(BonusTilesHelpDialog);
GLIMMER_SCRIPT(ZorbickHowTo);
GLIMMER_SCRIPT(ZorbickHelpDialog);
GLIMMER_SCRIPT(ZorbickGoldenHelpDialog);

Task<> TileDragHelpDialog::Display() {
    return Open({"UI/Dialogs/TileDragHelpDialog"});
}

bool TileDragHelpDialog::HasSeen() {
    return SeenFlag::IsSet(kSeenFlag);
}

void TileDragHelpDialog::Show() {
    SeenFlag::Set(kSeenFlag);
    const game::ZorbickBoardComponent& board = DefaultBoardComponent();
    const auto& samples = board.tile_drag_help_letters_by_locale();
    // The preferred locale is used for scoring only if it has samples of its own. Otherwise the
    // points come from DefaultMatchLocale, since letter values belong to a locale.
    const std::string locale = samples.contains(PreferredLocale()) ? PreferredLocale() : DefaultMatchLocale;
    SpellSample(GameLetters, InPlayersLanguage(samples), locale, board);
}

Task<> WordSubmitHelpDialog::Display() {
    return Open({"UI/Dialogs/WordSubmitHelpDialog"});
}

bool WordSubmitHelpDialog::HasSeen() {
    return SeenFlag::IsSet(kSeenFlag);
}

void WordSubmitHelpDialog::Show() {
    SeenFlag::Set(kSeenFlag);
}

Task<> BonusTilesHelpDialog::Display() {
    return Open({"UI/Dialogs/BonusTilesHelpDialog"});
}

bool BonusTilesHelpDialog::HasSeen() {
    return SeenFlag::IsSet(kSeenFlag);
}

void BonusTilesHelpDialog::Show() {
    SeenFlag::Set(kSeenFlag);
    const game::ZorbickBoardComponent& board = DefaultBoardComponent();
    // These are the same captions that LookOf returns, so the help and a ModifierLook use the same
    // abbreviations.
    DoubleLetter->SetText(InPlayersLanguage(board.double_letter_by_locale()));
    TripleLetter->SetText(InPlayersLanguage(board.triple_letter_by_locale()));
    DoubleWord->SetText(InPlayersLanguage(board.double_word_by_locale()));
    TripleWord->SetText(InPlayersLanguage(board.triple_word_by_locale()));
}

void ZorbickHowTo::Show(bool isTotalScoreEvent) {
    game::PopupOpenedViewEvent opened;
    // Both the plain and the golden help raise the event under this name, so a listener cannot
    // tell them apart by it.
    opened.set_popup_name("ZorbickHelpDialog");
    ServiceLocator::ViewEvents->Raise(opened);

    const game::ZorbickBoardComponent& board = DefaultBoardComponent();
    // What filling the board earns today, as the meter over the rows says: more on a day of the bonus event.
    const int bonus = isTotalScoreEvent ? board.zorbick_bonus_total_score_event() : GetZorbickBonusOfTheDay(board);
    ZorbickPoints->SetText(fmt::format("+{}", bonus));
    RenderWords(board, InPlayersLanguage(board.zorbick_how_to_words_by_locale()));
}

void ZorbickHowTo::RenderWords(const game::ZorbickBoardComponent& board, const game::ZorbickHowToSettings& settings) {
    const std::string locale = PreferredLocale();
    SpellSample(Word3, settings.word3(), locale, board);
    SpellSample(Word4, settings.word4(), locale, board);
    SpellSample(Word5, settings.word5(), locale, board);
    SpellSample(Word6, settings.word6(), locale, board);
    SpellSample(Word7, settings.word7(), locale, board);
}

Task<> ZorbickHelpDialog::Display(bool isTotalScoreEvent) {
    // The flag travels as the dialog's parameters, and Show hands it on to HowTo.
    return Open({"UI/Dialogs/ZorbickHelpDialog"}, {isTotalScoreEvent});
}

Task<> ZorbickGoldenHelpDialog::Display() {
    return Open({"UI/Dialogs/ZorbickGoldenHelpDialog"});
}

void ZorbickGoldenHelpDialog::Show() {
    // With false, the points come from GetZorbickBonusOfTheDay and not from the total score event.
    HowTo->Show(/*isTotalScoreEvent=*/false);
    // The bonus runs from the day's start on the east coast to its end on the west, past midnight in UTC.
    const std::optional<DorizBonusDay> bonus = DorizBonusDayAt(GameTime::Now());
    // Friday also covers the case in which no bonus is running.
    dayStateSwitch.Set(bonus && bonus->Day == DayOfWeek::Sunday ? Day::Sunday : Day::Friday);
    const int variant = GameState::Player->GetExperimentVariant("doriz_bonus_event");
    VariantStateSwitch.Set(variant == 1 ? Bonus::MorePoints : variant == 2 ? Bonus::WithGems : Bonus::Plain);
    // Without a running bonus the end is set to now, so the dialog closes itself as soon as the
    // clock has moved on.
    endsAt = bonus ? bonus->EndsAt : GameTime::Now();
    // Fills the timer at once, without waiting for the next update. It needs `endsAt`, so it comes
    // last.
    Update();
}

void ZorbickGoldenHelpDialog::Update() {
    // Empty before Show has set the end and again after the countdown has closed the dialog.
    if (!endsAt) {
        return;
    }
    if (const DateTime now = GameTime::Now(); now > *endsAt) {
        // Cleared before closing, so that a further update returns early and does not close the
        // dialog a second time.
        endsAt.reset();
        Close();
    } else {
        timerLabel->SetText(StringUtils::FormatTime(*endsAt - now, TimerParts));
    }
}

} // namespace glimmer
