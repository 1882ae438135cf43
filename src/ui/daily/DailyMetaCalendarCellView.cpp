/*
 * Draws one day of the month calendar and decides what a tap on it does. Init keeps the day's
 * data, with a copy of its saved game if there is one, and calls Render; OnCellTapped later works
 * from the same fields. ProgressState, CalendarState and TapActionOf work from their arguments
 * alone, which keeps the rules apart from the drawing. StartGame is where both a plain tap and an
 * accepted replay end up.
 */
#include "ui/daily/DailyMetaCalendarCellView.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/TimeFormat.h"
#include "common/Containers.h"
#include "common/Culture.h"
#include "game/daily/DailyChallengeManager.h"
#include "meta/tutorial/UXScriptManager.h"
#include "monetization/ads/VideoAvailability.h"
#include "player/Player.h"
#include "ui/dialogs/daily/DailyChallengeMetaReplayDialog.h"

namespace glimmer {
namespace {

constexpr int MostStarsBeforeNoReplay = 2;

const game::DailyChallengeState& State() {
    return GameState::Player->Record().daily_challenge_state();
}

} // namespace

GLIMMER_SCRIPT(DailyMetaCalendarCellView);

void DailyMetaCalendarCellView::Awake() {
    // Both flags may be absent from the layout and then count as false, so Has is asked before
    // Get.
    _hideContainer = Has("hideContainer") && Get<bool>("hideContainer");
    _isLocked = Has("isLocked") && Get<bool>("isLocked");
}

void DailyMetaCalendarCellView::Init(int dayNumber, CalendarDayState dayState, DateTime date, bool isToday) {
    _date = date;
    _cellIndex = dayNumber - 1;
    _dayState = dayState;
    _isToday = isToday;
    _dayIndex = DailyChallengeManager::GetDailyChallengeIndexForDate(date);
    // Cleared first, so a cell set up again for a day without a game does not keep the former one.
    // What is stored next is a copy, so later changes to the record show only after another Init.
    _gameState.reset();
    if (const auto* day = IsPlayable() ? FindOrNull(State().day_states(), _dayIndex) : nullptr) {
        _gameState = *day;
    }
    Render();
}

DailyMetaCalendarCellView::Progress::State
DailyMetaCalendarCellView::ProgressState(bool isLocked, const game::DailyChallengeGameState* gameState) {
    return isLocked                   ? Progress::Locked
           : !gameState               ? Progress::NotStarted
           : gameState->is_complete() ? Progress::Done
                                      : Progress::Started;
}

DailyMetaCalendarCellView::Calendar::State
DailyMetaCalendarCellView::CalendarState(CalendarDayState dayState, bool isToday,
                                         const game::DailyChallengeGameState* gameState) {
    if (dayState != CalendarDayState::CurrentMonthPlayable) {
        return Calendar::Inactive;
    }
    if (!gameState) {
        return isToday ? Calendar::TodayNotStarted : Calendar::PastNotStarted;
    }
    // With 0 stars, is_complete alone tells a finished day from one still in progress; 1 or 2
    // stars show as played without that check.
    const int stars = gameState->stars_earned();
    return stars == 3   ? Calendar::ThreeStarred
           : stars == 0 ? (gameState->is_complete() ? Calendar::PlayedNoStars : Calendar::InProgress)
           : stars > 0  ? Calendar::PlayedNo3Starred
                        : Calendar::InProgress;
}

DailyMetaCalendarCellView::TapAction
DailyMetaCalendarCellView::TapActionOf(CalendarDayState dayState, bool isToday,
                                       const game::DailyChallengeGameState* gameState, bool isAttemptLimitReached,
                                       bool isVideoAvailable) {
    if (dayState != CalendarDayState::CurrentMonthPlayable) {
        return TapAction::None;
    }
    // Today can be started at once; an unplayed earlier day needs an available video and goes
    // through the replay dialog.
    if (!gameState) {
        return isToday ? TapAction::Play : isVideoAvailable ? TapAction::OfferReplay : TapAction::None;
    }
    if (!gameState->is_complete()) {
        return TapAction::Play;
    }
    // Tested before the stars, so a finished day at its limit reports the limit even with 3 stars.
    if (isAttemptLimitReached) {
        return TapAction::ShowAttemptLimit;
    }
    // A finished day with 2 stars or fewer offers a replay if a video is available; with 3 stars
    // the tap does nothing.
    return gameState->stars_earned() <= MostStarsBeforeNoReplay && isVideoAvailable ? TapAction::OfferReplay
                                                                                    : TapAction::None;
}

void DailyMetaCalendarCellView::Render() {
    if (_hideContainer) {
        Container->SetActive(false);
        return;
    }
    Container->SetActive(true);
    const int dayNumber = _cellIndex + 1;
    for (TextLabel* label : IndexLabel) {
        label->SetText(FormatGrouped(dayNumber));
    }
    const game::DailyChallengeGameState* const gameState = _gameState ? &*_gameState : nullptr;
    StateSwitch.Set(ProgressState(_isLocked, gameState));

    int stars = 0;
    if (gameState) {
        const std::string played =
            StringUtils::FormatTimeDigitalTwoParts(TimeSpan::FromMilliseconds(gameState->time_played_ms()));
        for (TextLabel* label : TimePlayedLabel) {
            label->SetText(played);
        }
        stars = gameState->stars_earned();
        const int entered = gameState->current_entered_words_size();
        const int words = gameState->current_words_size();
        const float fraction = words == 0 ? 0.f : static_cast<float>(entered) / static_cast<float>(words);
        ProgressFillPositive->SetAlpha(fraction);
        ProgressFillNegative->SetAlpha(1 - fraction);
        // The percentage is hidden once all words are in. The cast below cuts instead of rounding,
        // so 199 of 200 words gives 99.5 and reads 99, not 100.
        ProgressPercentLabel->SetActive(entered != words);
        ProgressPercentLabel->SetText(Culture::Current().WholePercent(static_cast<int>(fraction * 100)));
    }
    // Stars recorded for the day in the meta state replace the game's own, and they show even
    // without a saved game. The calendar state below still goes by the game, so the two can
    // differ.
    if (State().has_meta_state()) {
        if (const int* best = FindOrNull(State().meta_state().stars_earned_per_day(), _dayIndex)) {
            stars = *best;
        }
    }
    for (int index = 0; index < Stars.Count(); ++index) {
        Stars[index]->SetActive(index < stars);
    }
    CalendarSwitch.Set(CalendarState(_dayState, _isToday, gameState));
}

void DailyMetaCalendarCellView::OnCellTapped() {
    // A running tutorial script holds back taps on the cell, whatever the day's state.
    if (!IsPlayable() || Tutorial::IsScriptActive()) {
        return;
    }
    const game::DailyChallengeGameState* const gameState = _gameState ? &*_gameState : nullptr;
    // The attempt limit and the video are looked up at each tap, not kept from Init, since they
    // can change while the calendar is open.
    switch (TapActionOf(_dayState, _isToday, gameState,
                        DailyChallengeMetaReplayDialog::IsAttemptLimitReached(_dayIndex), IsVideoAvailable())) {
    case TapAction::None:
        break;
    case TapAction::Play:
        WrapErrors(StartGame());
        break;
    case TapAction::OfferReplay:
        // The game starts only from the callback, with the coins that the dialog passes. At the
        // attempt limit the dialog gets no callback from here.
        WrapErrors(
            DailyChallengeMetaReplayDialog::Display(_dayIndex, [this](int coins) { WrapErrors(StartGame(coins)); }));
        break;
    case TapAction::ShowAttemptLimit:
        WrapErrors(DailyChallengeMetaReplayDialog::Display(_dayIndex));
        break;
    }
}

Task<> DailyMetaCalendarCellView::StartGame(int replayCoins) {
    co_await ServiceLocator::DailyChallengeManager->PlayDailyChallenge("calendar", _dayIndex, replayCoins);
}

} // namespace glimmer
