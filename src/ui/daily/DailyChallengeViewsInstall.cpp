/*
 * Registers the daily challenge with the places that offer it: the plays while waiting, the
 * carousel, the lobby list, the home tab's login days and its lessons. Installing only hands over
 * names, functions and view paths. The waiting cell is also defined here; its Render reads the
 * streak and today's progress from the player's record each time, and its Begin goes into play or
 * to the calendar screen.
 */
#include "base/Feature.h"
#include "base/GameState.h"
#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "common/Containers.h"
#include "common/Culture.h"
#include "common/ExactMath.h"
#include "content/KnownETs.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "game/daily/DailyChallengeManager.h"
#include "meta/tutorial/UXScriptManager.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"
#include "ui/MainScene.h"
#include "ui/framework/BaseScene.h"
#include "ui/framework/UIManager.h"
#include "ui/lobby/LobbyOffers.h"
#include "ui/lobby/carousel/CarouselCards.h"
#include "ui/lobby/home/HomeOffers.h"
#include "ui/lobby/list/LobbyListOffers.h"
#include "ui/matchend/NotMyTurnOverlayCellView.h"
#include "ui/matchend/WaitingPlayOffers.h"

namespace glimmer {
namespace {

// An empty word list gives 0 instead of a division by zero; otherwise 9 of 12 words gives 0.75.
double FractionEntered(const auto& day) {
    return day.current_words().empty()
               ? 0
               : static_cast<double>(day.current_entered_words_size()) / day.current_words_size();
}

/// The day's challenge, with the streak and today's progress, among the things to play while waiting.
class DailyChallengeWaitingCell final : public WaitingCellPart {
public:
    using WaitingCellPart::WaitingCellPart;

    void Render() override {
        Cell.ShowAs("daily_challenge");
        const int today = DailyChallengeManager::GetDailyChallengeIndex();
        const game::DailyChallengeState& state = GameState::Player->Record().daily_challenge_state();
        DailyChallengeStreak->SetText(Loc::Days(state.streak()));
        // Broken wins over the count, so None is reached only by an unbroken streak below 1.
        DailyChallengeSwitch.Set(DailyChallengeManager::IsStreakBroken(state, today) ? Streak::Broken
                                 : state.streak() < 1                                ? Streak::None
                                                                                     : Streak::Going);
        RenderProgress(today);
    }

    Task<> Begin() override {
        // Below variant 1 the game starts directly and is awaited; from 1 up this only opens the
        // calendar screen, and no game is started from here.
        if (GameState::Player->GetExperimentVariant(ExperimentNames::DailyChallengeMeta) < 1) {
            co_await ServiceLocator::DailyChallengeManager->PlayDailyChallenge(WhileWaiting::StatsSource);
        } else {
            ServiceLocator::UI->ActiveScene->ShowScreen(MainScene::DailyChallengeCalendarScreenViewId);
        }
    }

private:
    struct Streak : LayoutStates<Streak> {
        static constexpr State None{"none"}, Going{"streak"}, Broken{"broken"};
    };
    struct Progress : LayoutStates<Progress> {
        static constexpr State Hidden{"none"}, Shown{"progress"};
    };

    void RenderProgress(int today) {
        const game::DailyChallengeState& state = GameState::Player->Record().daily_challenge_state();
        // The words count as today's only when the state's last day is today. Without this test an
        // old day's share could be drawn, as the fallback below reads the state itself.
        if (state.last_day_index() != today ||
            GameState::Player->GetExperimentVariant(ExperimentNames::DailyChallengeAddOns) < 1) {
            ProgressSwitch.Set(Progress::Hidden);
            return;
        }
        // Today's own entry comes first; the state's word lists serve when there is none.
        const auto* const day = FindOrNull(state.day_states(), today);
        const double fraction = day ? FractionEntered(*day) : FractionEntered(state);
        ProgressSwitch.Set(Progress::Shown);
        ProgressFill->Set("value", fraction);
        // Rounded to a whole percent: 7 of 12 words is 58.33 and reads 58, while 8 of 12 is 66.67
        // and reads 67.
        ProgressText->SetText(Culture::Current().WholePercent(RoundToInt(fraction * 100)));
    }

    Switch<Streak> DailyChallengeSwitch{&Cell, "dailyChallengeSwitch"};
    Element<TextLabel> DailyChallengeStreak{&Cell, "dailyChallengeStreak"};
    Switch<Progress> ProgressSwitch{&Cell, "progressSwitch"};
    Element<> ProgressFill{&Cell, "progressFill"};
    Element<TextLabel> ProgressText{&Cell, "progressText"};
};

} // namespace

void InstallDailyChallengeViews(Installation& /*install*/) {
    // The availability check is passed as a function and not called, so nothing is decided at
    // install time. The carousel card and the list row get the same check, which keeps the three
    // in agreement.
    WaitingPlaysBeforeMatches.Offer("DailyChallenge", WaitingPlay::Of<DailyChallengeWaitingCell>(
                                                          &DailyChallengeManager::IsDailyChallengeAvailable));
    // The home tab counts the days of logins by the daily challenge's own days.
    HomeLoginDays.Offer("DailyChallenge", &DailyChallengeManager::GetDailyChallengeIndex);
    CarouselCards.Offer("DailyChallenge", CarouselCard::While("UI/DailyChallenge/DailyChallengeCarouselView",
                                                              CarouselItemType::DailyChallenge,
                                                              &DailyChallengeManager::IsDailyChallengeAvailable));
    LobbyListOffers.Offer("DailyChallenge",
                          LobbyListRows::While("UI/DailyChallenge/DailyChallengeListRow", LobbyCellType::DailyChallenge,
                                               &DailyChallengeManager::IsDailyChallengeAvailable));
    // The order matters: LookForAndStartScripts can start a tutorial, so it runs only after the
    // unlock and the variant have passed. Its result then becomes the lesson's answer.
    LobbyHomeLessons.Offer("DailyChallenge", [] {
        return Feature::IsUnlocked(KnownETs::FeatureDailyChallenge) &&
               GameState::Player->GetExperimentVariant("ftue_daily_challenge") > 0 &&
               Tutorial::LookForAndStartScripts(game::DailyChallengeFtue);
    });
}

} // namespace glimmer
