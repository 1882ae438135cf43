/*
 * Runs the two overlays that follow a finished daily challenge. The first shows the streak and a
 * strip of day cells: Display stores the grants, RenderRewards fills the cells and notes today's
 * one, and collecting plays out the reward before the buttons appear. The second shows stars and
 * words, then swaps to a final screen with the date and a button for an earlier open day. Later
 * taps act on fields set while drawing, such as today's cell, the chest type and the day to play,
 * so Display has to come first.
 */
#include "ui/daily/DailyChallengeCompleteOverlay.h"

#include "base/Feature.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "base/localization/Loc.h"
#include "common/Culture.h"
#include "content/KnownETs.h"
#include "engine/core/Waits.h"
#include "game/daily/DailyChallengeManager.h"
#include "meta/tutorial/UXScriptManager.h"
#include "monetization/ads/AdMediationManager.h"
#include "player/Player.h"
#include "ui/MainScene.h"
#include "ui/daily/DailyMetaScreenView.h"
#include "ui/dialogs/rewards/ChestDialogs.h"
#include "ui/dialogs/rewards/ChestOpenedRewardItem.h"
#include "ui/dialogs/rewards/LevelUpDialog.h"
#include "ui/dialogs/rewards/RewardSteps.h"
#include "ui/framework/BaseScene.h"
#include "ui/framework/UIManager.h"
#include "ui/game/GameScreenView.h"
#include "ui/interstitials/InterstitialPlanner.h"
#include "ui/widgets/profile/PlayerProfileWidget.h"
#include "ui/widgets/resources/ResourceWidget.h"

#include <cmath>

namespace glimmer {
namespace {

constexpr auto PlayNextContext = "daily_challenge_play_next";
constexpr float FadeSeconds = 0.3f;
constexpr float PulseScale = 1.2f;
constexpr float PulseSeconds = 0.5f;
constexpr float CheckPunch = 1.1f;
constexpr float CheckPunchSeconds = 0.4f;

const game::DailyChallengeState& State() {
    return GameState::Player->Record().daily_challenge_state();
}

bool IsResource(const game::Grant& grant) {
    return grant.grant_type() == game::ResourceGrant;
}

} // namespace

GLIMMER_SCRIPT(DailyChallengeCompleteOverlayNode);
GLIMMER_SCRIPT(DailyChallengeCompleteOverlay);
GLIMMER_SCRIPT(DailyChallengeMetaCompleteOverlay);

// With a streak of 5, day 4 gives "done", while days 5 and 6 go by their reward. A reward without
// grants counts as not a resource and so falls to its chest type.
std::string DailyChallengeCompleteOverlayNode::ContentState(int dayNumber, int streak,
                                                            const game::DailyChallengeReward& reward,
                                                            bool areLeaguesUnlocked) {
    if (dayNumber < streak) {
        return std::string(Done);
    }
    const bool isResource = !reward.grants().empty() && IsResource(reward.grants(0));
    if (areLeaguesUnlocked) {
        return isResource ? "league_resource" : "league_" + reward.chest_type();
    }
    return isResource ? "resource" : reward.chest_type();
}

void DailyChallengeCompleteOverlayNode::Setup(int dayNumber, bool isToday, const game::DailyChallengeReward& reward) {
    // A cell can be set up more than once, so an old endless pulse is stopped before the scale is
    // put back; otherwise it would go on changing it.
    _scaleTweener.Kill();
    Bouncers->SetScale(1);
    if (isToday) {
        _scaleTweener = Tweens::Scale(Bouncers, PulseScale, PulseSeconds)
                            .SetEase(Ease::Linear)
                            .SetLoops(Tween::Endless, LoopType::Yoyo);
        BackgroundStateSwitch.Set(Background::Today);
    } else {
        BackgroundStateSwitch.Clear();
    }
    DayNumber->SetText("#" + FormatGrouped(dayNumber));
    CheckMark->SetScale(1);
    LeagueCupResource->SetActive(false);

    const bool leagues = Feature::IsUnlocked(KnownETs::FeatureLeagues);
    StateSwitch->SetState(ContentState(dayNumber, State().streak(), reward, leagues));
    // Past days show only the done state, and a reward without grants has no first grant to draw.
    if (dayNumber < State().streak() || reward.grants().empty()) {
        return;
    }
    if (IsResource(reward.grants(0))) {
        (leagues ? LeagueResource : Resource)->Render(reward.grants(0), /*includeAmtX=*/true);
    }
    if (leagues && reward.grants_size() >= 2) {
        LeagueCupResource->Render(reward.grants(1), /*includeAmtX=*/true);
        LeagueCupResource->SetActive(true);
    }
}

// Waits as long as the punch lasts, so a caller that awaits it goes on once the check mark has
// settled. The pulse has to be killed, since its loop has no end of its own.
Task<> DailyChallengeCompleteOverlayNode::AnimateToDone() {
    StateSwitch->SetState(Done);
    LeagueCupResource->SetActive(false);
    _scaleTweener.Kill();
    _scaleTweener = {};
    Bouncers->SetScale(1);
    Tweens::PunchScale(CheckMark, CheckPunch, CheckPunchSeconds, /*vibrato=*/1, /*elasticity=*/1);
    co_await DelaySeconds(CheckPunchSeconds);
}

// Pages are counted by rounding up, so a streak on the last day of a page stays on that page. With
// 7 days a page, streak 7 gives ceil(7 / 7) = 1 and day 1, while streak 8 gives ceil(8 / 7) = 2
// and day 8. The cast to double keeps the fraction for ceil.
int DailyChallengeCompleteOverlay::FirstDayOfPage(int streak, int pageLength) {
    if (pageLength <= 0) {
        return 1;
    }
    const int page = static_cast<int>(std::ceil(static_cast<double>(streak) / pageLength));
    return (page - 1) * pageLength + 1;
}

void DailyChallengeCompleteOverlay::Display(
    std::optional<game::GenericGrantsCommandResult> resolvedMatchCommandResult) {
    // What an earlier showing left is cleared first: RenderRewards sets the chest type and today's
    // cell only in some cases, and OnRewardsClaimedAsync would act on leftovers.
    _todaysReward = nullptr;
    _grantResult = resolvedMatchCommandResult.value_or(game::GenericGrantsCommandResult());
    _rewardChestType.clear();
    ResetRewards();

    SetActive(true);
    MyProfile->SetupAsMe();
    CoinWidget->Init(KnownETs::Coins);
    const int streak = State().streak();
    CurrentStreakLabel->SetText(Loc::Days(streak));
    ServiceLocator::Sound->PlayClip("WinMatch");
    SetupNextMatches(nullptr);
    WrapErrors(AnimateDisplay(std::move(resolvedMatchCommandResult)));
}

Task<> DailyChallengeCompleteOverlay::AnimateDisplay(std::optional<game::GenericGrantsCommandResult> result) {
    // An answer without grants goes straight to the buttons. A missing answer does not: the strip
    // is still drawn, as it comes from the reward cycle and not from the result.
    if (result && result->grants().empty()) {
        WrapErrors(RenderButtons());
        co_return;
    }
    RenderRewards();
    for (GameObject* button : ButtonsContainer) {
        button->SetActive(false);
    }
    ButtonsCanvasGroup->SetAlpha(0);
    RewardsContainer->SetActive(true);
    RewardsCanvasGroup->SetAlpha(0);
    Tweens::Fade(RewardsCanvasGroup, 1, FadeSeconds);
    co_await DelaySeconds(FadeSeconds);
}

void DailyChallengeCompleteOverlay::RenderRewards() {
    const auto& cycle = DailyChallengeManager::DailyChallengeComponent(*GameState::Player).reward_cycle();
    const int streak = State().streak();
    const int cells = RewardCells.Count();
    if (cycle.empty() || cells == 0) {
        return;
    }
    // Turned zero-based to index the cycle, which repeats when the streak outlasts it. With 7
    // cells and streak 10, first is 7 and the cells show days 8 to 14; with a cycle of 5 rewards,
    // day 8 takes index 7 % 5 = 2.
    const int first = FirstDayOfPage(streak, cells) - 1;
    for (int index = 0; index < cells; ++index) {
        const int day = first + index + 1;
        const game::DailyChallengeReward& reward = cycle[(first + index) % cycle.size()];
        DailyChallengeCompleteOverlayNode& cell = *RewardCells[index];
        cell.Setup(day, day == streak, reward);
        if (day != streak || reward.grants().empty()) {
            continue;
        }
        _todaysReward = &cell;
        const game::Grant& grant = reward.grants(0);
        // Today's first grant decides what collecting plays: a non-resource leaves a chest type
        // for the chest dialog, XP or coins are noted against the item that the cell shows, and
        // other resources get neither.
        if (!IsResource(grant)) {
            _rewardChestType = reward.chest_type();
        } else if (IsResourceGrantOf(grant, KnownETs::Xp) || IsResourceGrantOf(grant, KnownETs::Coins)) {
            const bool leagues = Feature::IsUnlocked(KnownETs::FeatureLeagues);
            NoteReward(grant, leagues ? *cell.LeagueResource : *cell.Resource);
            if (IsResourceGrantOf(grant, KnownETs::Coins)) {
                CoinWidget->Withhold(grant.grant_amount());
            }
        }
    }
}

void DailyChallengeCompleteOverlay::OnCollectRewards() {
    RunAction([this] { return OnRewardsClaimedAsync(); });
}

void DailyChallengeCompleteOverlay::OnHomeClicked() {
    RunAction([] {
        ServiceLocator::UI->ActiveScene->ShowScreen(MainScene::LobbyScreenViewId);
        return CompletedTask();
    });
}

// The steps are awaited in turn, so today's cell turns to done only after the flight and the chest
// dialog's call have finished. The flight gets RenderButtons as a callback and reports whether the
// buttons were shown, which keeps them from being brought in twice.
Task<> DailyChallengeCompleteOverlay::OnRewardsClaimedAsync() {
    const bool buttonsShown = co_await FlyRewardsHome(CoinWidget, MyProfile, [this] { return RenderButtons(); });
    if (!_rewardChestType.empty()) {
        co_await ChestOverlayDialog::Display(_rewardChestType,
                                             {_grantResult.grants().begin(), _grantResult.grants().end()});
    }
    if (_todaysReward) {
        co_await _todaysReward->AnimateToDone();
    }
    if (!buttonsShown) {
        co_await RenderButtons();
    }
    Tutorial::LookForAndStartScripts(game::DailyChallengeRewardContext);
}

Task<> DailyChallengeCompleteOverlay::RenderButtons() {
    RewardsContainer->SetActive(false);
    for (GameObject* button : ButtonsContainer) {
        button->SetActive(true);
    }
    // Done after the loop, which turns on all of the container's buttons and would undo this if
    // the button is one of them. The element is optional, hence the check.
    if (RvButton) {
        RvButton->SetActive(false);
    }
    Tweens::Fade(ButtonsCanvasGroup, 1, FadeSeconds);
    co_await DelaySeconds(FadeSeconds);
}

void DailyChallengeMetaCompleteOverlay::Display(const game::DailyChallengeGameState& gameState) {
    stateSwitch.Set(gameState.stars_earned() == 3 ? Result::AllFound : Result::Plain);
    for (int index = 0; index < dailyChallengeStars.Count(); ++index) {
        dailyChallengeStars[index]->SetActive(index < gameState.stars_earned());
    }
    wordsAmtLabel->SetText(FormatGrouped(gameState.current_entered_words_size()));
    RenderPlayButton();
    const DateTime date = DailyChallengeManager::GetDateForDailyChallengeIndex(gameState.day_index());
    monthLabel->SetText(DailyChallengeManager::PlayerCulture().MonthName(date.Month()));
    dayLabel->SetText(FormatGrouped(date.Day()));
    WrapErrors(SetVisibility(starsScreen, /*isVisible=*/true, /*animated=*/false));
    WrapErrors(SetVisibility(finalScreen, /*isVisible=*/false, /*animated=*/false));
    WrapErrors(ShowFinalScreen());
    SetActive(true);
}

void DailyChallengeMetaCompleteOverlay::RenderPlayButton() {
    const DateTime now = GameTime::NowLocal();
    const game::DailyChallengeState* const state =
        GameState::Player->Record().has_daily_challenge_state() ? &State() : nullptr;
    // A player without a daily challenge state passes null, not an empty state. The day found is
    // kept for PlayAsync; -1 means that there is none and turns the button off.
    const DailyMetaScreenView::PlayChoice choice =
        DailyMetaScreenView::FindEarlierOpenDay(state, DailyChallengeManager::GetDailyChallengeIndexForDate(now),
                                                DailyChallengeManager::GetFirstDayOfMonthIndex(now),
                                                ServiceLocator::Ads && ServiceLocator::Ads->IsRewardedVideoAvailable());
    _dayIndexForPlayButton = choice.DayIndex;
    if (_dayIndexForPlayButton == -1) {
        buttonStateSwitch.Set(PlayButton::Off);
        return;
    }
    buttonStateSwitch.Set(PlayButton::Play);
    const DateTime day = DailyChallengeManager::GetDateForDailyChallengeIndex(_dayIndexForPlayButton);
    playButtonLabel->SetText(
        Loc::alize("daily_meta_calendar_button", {{"date", DailyChallengeManager::PlayerCulture().MonthDay(day)}}));
}

Task<> DailyChallengeMetaCompleteOverlay::SetVisibility(Ref<GameObject> screen, bool isVisible, bool animated) {
    if (!screen) {
        co_return;
    }
    // An animated change first jumps to the opposite state, so the fade runs the whole way, from 1
    // to 0 when hiding. The inner call is not animated and so does not recurse further.
    if (animated) {
        co_await SetVisibility(screen, !isVisible, /*animated=*/false);
        co_await Tweens::Fade(*screen, isVisible ? 1 : 0, FadeSeconds);
    }
    // Checked again because the screen may have gone during the fade. Alpha and input are set
    // together, so a hidden screen does not block taps.
    if (screen) {
        screen->SetAlpha(isVisible ? 1 : 0);
        screen->SetBlocksInput(isVisible);
        screen->SetInteractable(isVisible);
    }
}

// The stars stay for 2 seconds, then fade out for 0.3 before the final screen fades in for 0.3;
// awaiting each call keeps the two fades from overlapping.
Task<> DailyChallengeMetaCompleteOverlay::ShowFinalScreen() {
    co_await Delay(2000ms);
    co_await SetVisibility(starsScreen, /*isVisible=*/false, /*animated=*/true);
    co_await SetVisibility(finalScreen, /*isVisible=*/true, /*animated=*/true);
}

void DailyChallengeMetaCompleteOverlay::OnPlayClicked() {
    RunAction([this] { return PlayAsync(); });
}

// An ad, when one is due, is awaited before play begins, so the game does not start underneath it.
Task<> DailyChallengeMetaCompleteOverlay::PlayAsync() {
    if (const InterstitialChoice ad = InterstitialPlanner::GetForcedAdPrompt(PlayNextContext)) {
        co_await InterstitialPlanner::Display(*ad, /*record=*/true);
    }
    WrapErrors(ServiceLocator::DailyChallengeManager->PlayDailyChallenge("complete_popup", _dayIndexForPlayButton));
}

void DailyChallengeMetaCompleteOverlay::OnCloseClicked() {
    // Without a game screen among its parents, the tap does nothing.
    if (GameScreenView* const screen = GetComponentInParent<GameScreenView>().Get()) {
        screen->BackForce();
    }
}

} // namespace glimmer
