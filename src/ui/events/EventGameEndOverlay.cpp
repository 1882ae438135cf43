/*
 * Fills and drives the overlay shown after an event game: it works out the scores to show,
 * presents the game's rewards, and leads the player on to the next screen. Display comes first,
 * since it stores the match, its state and the event that the later steps read. It then starts
 * AnimateDisplay, which shows either the rewards or, when there are none, the buttons. Collecting
 * the rewards flies them to their widgets and brings up the buttons through RenderButtons.
 * OnContinueClicked picks the next screen from the same stored state.
 */
#include "ui/events/EventGameEndOverlay.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "base/analytics/Stats.h"
#include "common/Culture.h"
#include "content/KnownETs.h"
#include "engine/animation/Tween.h"
#include "engine/core/Waits.h"
#include "game/ZorbickGameManager.h"
#include "game/events/ScoreEventManager.h"
#include "game/rules/MatchState.h"
#include "game/rules/TurnRules.h"
#include "player/Player.h"
#include "services/matches/Match.h"
#include "ui/MainScene.h"
#include "ui/dialogs/rewards/ChestOpenedRewardItem.h"
#include "ui/dialogs/rewards/LevelUpDialog.h"
#include "ui/dialogs/rewards/RewardSteps.h"
#include "ui/events/EventScreens.h"
#include "ui/events/EventViews.h"
#include "ui/framework/BaseScene.h"
#include "ui/framework/UIManager.h"
#include "ui/teamevents/TeamEventScreens.h"
#include "ui/widgets/profile/PlayerProfileWidget.h"
#include "ui/widgets/resources/ResourceWidget.h"

namespace glimmer {
namespace {

constexpr float FadeSeconds = 0.3f;

} // namespace

GLIMMER_SCRIPT(EventGameEndOverlay);

// With a score of 500, an event score of 800 and members at 900 and 300, a team event gives Best
// 800, Total 1300 and TeamBest 900. Outside a team event the members are ignored and TeamBest
// stays 500. Without an event score all three stay 500.
EventGameEndOverlay::Totals EventGameEndOverlay::ComputeTotals(int score, std::optional<int> myEventScore,
                                                               std::span<const int> memberScores, bool isTeamEvent) {
    Totals totals{.Best = score, .Total = score, .TeamBest = score};
    if (!myEventScore) {
        return totals;
    }
    totals.Best = std::max(score, *myEventScore);
    if (isTeamEvent) {
        for (const int member : memberScores) {
            totals.TeamBest = std::max(totals.TeamBest, member);
        }
    }
    totals.Total = score + *myEventScore;
    return totals;
}

void EventGameEndOverlay::Display(std::shared_ptr<Match> match,
                                  std::optional<game::ResolvedMatchCommandResult> result) {
    // Cleared first because a match without an event id never reaches pick below; an event kept
    // from an earlier game would otherwise feed its board into this game's totals.
    _eventInstance = nullptr;
    ResetRewards();
    _match = std::move(match);
    // A match whose state cannot be read gets an empty one, with a score of 0 and no event, so the
    // rest of the method needs no separate path.
    _matchGameState = ServiceLocator::ZorbickGameManager->GetGameState(_match).value_or(game::MatchGameState());
    const int score = MyPlayer(_matchGameState) ? MyPlayer(_matchGameState)->score() : 0;

    // Keeps three things in step for the chosen event: the layout, the instance that the totals
    // and the continue button use, and the statistic, which carries this game's score.
    const auto pick = [&](int64_t eventId, Kind::State look, StatsAction action) {
        EventSwitch.Set(look);
        _eventInstance = EventViews::FindEvent(eventId);
        Stats::Count(action, StatsProp::total_score, score);
    };
    // An id of 0 means no event of that kind. The first positive id wins, so at most one layout is
    // set and one statistic counted per call.
    if (_matchGameState.high_score_event_id() > 0) {
        pick(_matchGameState.high_score_event_id(), Kind::HighScore, StatsAction::high_score_event_win);
    } else if (_matchGameState.total_score_event_id() > 0) {
        pick(_matchGameState.total_score_event_id(), Kind::TotalScore, StatsAction::total_score_event_win);
    } else if (_matchGameState.team_high_score_event_id() > 0) {
        pick(_matchGameState.team_high_score_event_id(), Kind::TeamHighScore,
             StatsAction::team_high_score_event_scored);
    }

    SetActive(true);
    CoinWidget->Init(KnownETs::Coins);
    MyProfile->SetupAsMe();
    MyScoreLabel->SetText(FormatGrouped(score));

    std::optional<int> myEventScore;
    std::vector<int> memberScores;
    // The event, its board and my row on it may each be missing. Then myEventScore stays empty and
    // ComputeTotals falls back to this game's score.
    if (const auto board = _eventInstance ? _eventInstance->Leaderboard() : nullptr; board && board->Me) {
        myEventScore = board->Me->Score;
        for (const EventLeaderboardMember& member : board->Members) {
            memberScores.push_back(member.Score);
        }
    }
    const Totals totals =
        ComputeTotals(score, myEventScore, memberScores, _matchGameState.team_high_score_event_id() > 0);
    BestScoreLabel->SetText(FormatGrouped(totals.Best));
    TotalScoreLabel->SetText(FormatGrouped(totals.Total));
    TeamMyBestScoreLabel->SetText(FormatGrouped(totals.Best));
    TeamBestScoreLabel->SetText(FormatGrouped(totals.TeamBest));
    MyZorbickContainer->SetActive(DidZorbick(_matchGameState, GameState::Player->Id()));

    ServiceLocator::Sound->PlayClip("WinMatch");
    // The result is moved into the coroutine's own parameter, so it stays alive after Display
    // returns while the fade is still being awaited.
    WrapErrors(AnimateDisplay(std::move(result)));
}

// Rewards and buttons take turns. With rewards, the buttons are switched off here and come back
// through OnRewardsClaimedAsync once the player collects; without any, there is nothing to collect
// and the buttons come at once.
Task<> EventGameEndOverlay::AnimateDisplay(std::optional<game::ResolvedMatchCommandResult> result) {
    if (!result || result->rewards().empty()) {
        WrapErrors(RenderButtons());
        co_return;
    }
    for (GameObject* button : ButtonsContainer) {
        button->SetActive(false);
    }
    ButtonsCanvasGroup->SetAlpha(0);
    RenderRewards(*result);
    RewardsContainer->SetActive(true);
    RewardsCanvasGroup->SetAlpha(0);
    Tweens::Fade(RewardsCanvasGroup, 1, FadeSeconds);
    co_await DelaySeconds(FadeSeconds);
}

void EventGameEndOverlay::RenderRewards(const game::ResolvedMatchCommandResult& result) {
    CoinWidget->Withhold(GemsOf(result.rewards()));
    // Walks the fixed set of items rather than the rewards, so that unused ones are hidden: two
    // rewards over four items fill the first two and switch off the rest.
    for (int index = 0; ChestOpenedRewardItem * item : RewardItems) {
        const bool shown = index < result.rewards_size();
        item->SetActive(shown);
        if (shown) {
            const game::Grant& grant = result.rewards(index);
            item->Render(grant, /*includeAmtX=*/false);
            NoteReward(grant, *item);
        }
        ++index;
    }
}

void EventGameEndOverlay::OnCollectRewards() {
    RunAction([this] { return OnRewardsClaimedAsync(); });
}

Task<> EventGameEndOverlay::OnRewardsClaimedAsync() {
    // The flight gets RenderButtons as a callback and reports whether the buttons have been shown.
    // If not, they are shown here, so that collecting does not leave the player without a way on.
    const bool buttonsShown = co_await FlyRewardsHome(CoinWidget, MyProfile, [this] { return RenderButtons(); });
    if (!buttonsShown) {
        co_await RenderButtons();
    }
}

// The rewards go away on this path even when none were shown for this game. In a tutorial match
// the buttons stay inactive, so the fade that follows reveals none of them.
Task<> EventGameEndOverlay::RenderButtons() {
    RewardsContainer->SetActive(false);
    const bool isTutorial = _matchGameState.is_ftue_match();
    for (GameObject* button : ButtonsContainer) {
        button->SetActive(!isTutorial);
    }
    Tweens::Fade(ButtonsCanvasGroup, 1, FadeSeconds);
    co_await DelaySeconds(FadeSeconds);
}

// Back to the event while it runs; after its end to the running event of its kind, if any; else home.
void EventGameEndOverlay::OnContinueClicked() {
    BaseScene& scene = *ServiceLocator::UI->ActiveScene;
    const ScreenMove back{.Back = true};
    // The manager's type is left open because the high score and total score events have different
    // managers. False means that neither this event nor another of its kind is running, and the
    // caller falls through to the lobby.
    const auto toScoreEvent = [&](const char* screenId, auto* manager) {
        if (_eventInstance->EndsOn > GameTime::Now()) {
            scene.ShowScreen(screenId, BaseEventScreenView::Args{.EventInstance = _eventInstance}, back);
            return true;
        }
        if (const auto running = manager ? manager->HasActiveLeaderboard() : nullptr) {
            scene.ShowScreen(screenId, BaseEventScreenView::Args{.EventInstance = running}, back);
            return true;
        }
        return false;
    };
    // The event is tested before the call because toScoreEvent reads its end time without a check
    // of its own.
    if (_eventInstance && _matchGameState.high_score_event_id() > 0 &&
        toScoreEvent(MainScene::HighScoreEventScreenViewId, ServiceLocator::HighScoreEventManager.Get())) {
        return;
    }
    if (_eventInstance && _matchGameState.total_score_event_id() > 0 &&
        toScoreEvent(MainScene::TotalScoreEventScreenViewId, ServiceLocator::TotalScoreEventManager.Get())) {
        return;
    }
    // A team event has no successor to look for: once it has ended, or if its template is not
    // found, the way leads to the lobby.
    if (_eventInstance && _matchGameState.team_high_score_event_id() > 0 && _eventInstance->EndsOn > GameTime::Now()) {
        if (const game::EntityTemplate* config =
                GameState::Player->GetEntityTemplateById(KnownETs::TeamEventHighScore)) {
            scene.ShowScreen(MainScene::TeamEventHighScoreScreenViewId,
                             BaseTeamEventScreenView::Args{.EventInstance = _eventInstance, .EventConfigEt = *config},
                             back);
            return;
        }
    }
    scene.ShowScreen(MainScene::LobbyScreenViewId, {}, back);
}

} // namespace glimmer
