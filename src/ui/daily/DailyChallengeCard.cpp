/*
 * Draws the daily challenge's entry card and sends its tap on, to the calendar screen or straight
 * into play, by an experiment variant. Two lobby wrappers, a list row and a carousel item, each
 * own a card and call Render when they are set up. Render reads the player's record and remembers
 * the day and the caller's permission to show progress. Update compares that day with the current
 * one and, when it has changed, calls Render again with the same permission.
 */
#include "ui/daily/DailyChallengeCard.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "common/Containers.h"
#include "common/Culture.h"
#include "common/ExactMath.h"
#include "engine/core/Clock.h"
#include "game/daily/DailyChallengeManager.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"
#include "ui/MainScene.h"
#include "ui/framework/UIManager.h"
#include "ui/lobby/carousel/CarouselScroller.h"
#include "ui/lobby/list/LobbyRows.h"

namespace glimmer {
namespace {

constexpr double TickSeconds = 1;

float ShareOfWordsFound(const auto& game) {
    // A game with no words counts as 0, which avoids dividing by zero. With 3 of 12 words entered
    // the share is 0.25.
    const int words = game.current_words_size();
    return words == 0 ? 0 : static_cast<float>(game.current_entered_words_size()) / static_cast<float>(words);
}

/// The card's row of the lobby's list.
class LobbyDailyChallengeView final : public BaseScrollerCellView<LobbyCellData> {
    void Setup(std::shared_ptr<BaseScrollerCellData> row) override {
        BaseScrollerCellView::Setup(std::move(row));
        Card->Render(true);
    }

    Element<DailyChallengeCard> Card{this, "card"};
};

/// The card's item of the lobby's carousel.
class DailyChallengeCarouselView final : public CarouselScrollerItem {
    void Setup(std::shared_ptr<BaseScrollerCellData> item) override {
        CarouselScrollerItem::Setup(std::move(item));
        // With the calendar in use, the carousel's card shows no progress, while the list row's
        // card may show it in either form.
        Card->Render(!DailyChallengeCard::UsesCalendar());
    }

    Element<DailyChallengeCard> Card{this, "card"};
};

} // namespace

GLIMMER_SCRIPT(LobbyDailyChallengeView);
GLIMMER_SCRIPT(DailyChallengeCarouselView);

GLIMMER_SCRIPT(DailyChallengeCard);

bool DailyChallengeCard::UsesCalendar() {
    return GameState::Player->GetExperimentVariant(ExperimentNames::DailyChallengeMeta) >= 1;
}

void DailyChallengeCard::Render(bool mayShowProgress) {
    const int today = DailyChallengeManager::GetDailyChallengeIndex();
    _renderedDay = today;
    _mayShowProgress = mayShowProgress;
    const game::DailyChallengeState& state = GameState::Player->Record().daily_challenge_state();
    StreakLabel->SetText(Loc::Days(state.streak()));
    // Broken is tested first, so a broken streak shows as such whatever its stored count.
    MainStateSwitch.Set(DailyChallengeManager::IsStreakBroken(state, today) ? Streak::Broken
                        : state.streak() < 1                                ? Streak::None
                                                                            : Streak::Going);

    const bool showsProgress = mayShowProgress && state.last_day_index() == today &&
                               GameState::Player->GetExperimentVariant(ExperimentNames::DailyChallengeAddOns) >= 1;
    ProgressSwitch.Set(showsProgress ? Progress::Shown : Progress::Hidden);
    if (showsProgress) {
        // Today's own entry, if there is one, takes precedence over the word lists kept on the
        // state itself.
        const game::DailyChallengeGameState* day = FindOrNull(state.day_states(), today);
        RenderProgress(day ? ShareOfWordsFound(*day) : ShareOfWordsFound(state));
    }
}

// Left open over midnight, it shows the new day: yesterday's words are no longer today's progress, and a streak that
// yesterday did not keep is at risk.
void DailyChallengeCard::Update() {
    // There is nothing to compare before the first Render, and after that the day is looked up
    // about once a second at most.
    if (!_renderedDay || Clock::Realtime() < _lastTick + TickSeconds) {
        return;
    }
    _lastTick = Clock::Realtime();
    if (DailyChallengeManager::GetDailyChallengeIndex() != *_renderedDay) {
        Render(_mayShowProgress);
    }
}

void DailyChallengeCard::RenderProgress(float ratio) {
    ProgressFill->Set("value", static_cast<double>(ratio));
    ProgressText->SetText(Culture::Current().WholePercent(RoundToInt(ratio * 100)));
}

void DailyChallengeCard::OnPlayClicked() {
    if (UsesCalendar()) {
        ServiceLocator::UI->ActiveScene->ShowScreen(MainScene::DailyChallengeCalendarScreenViewId);
    } else {
        WrapErrors(ServiceLocator::DailyChallengeManager->PlayDailyChallenge("lobby"));
    }
}

} // namespace glimmer
