/*
 * Draws the daily challenge's month screen and runs its two main actions, playing a day and
 * claiming chests. The choices are static functions of the player's state and the time, and the
 * render methods put their results into the layout. On showing, Setup renders everything through
 * RenderDay; OnShown then starts the bouncers and claims the chests of an ended month. Update
 * repeats this when the day index changes and otherwise refreshes the footer. The milestone
 * switches are also read back as state, by RefreshBouncers and CheckAndPopRewards, so they must be
 * rendered before either runs.
 */
#include "ui/daily/DailyMetaScreenView.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/TimeFormat.h"
#include "base/analytics/Stats.h"
#include "base/localization/Loc.h"
#include "commands/daily/DailyChallengeCommands.h"
#include "common/Containers.h"
#include "common/Culture.h"
#include "engine/core/Clock.h"
#include "engine/core/ScopeGuard.h"
#include "game/daily/DailyChallengeManager.h"
#include "monetization/ads/MainAdBanner.h"
#include "monetization/ads/SpawnAds.h"
#include "monetization/ads/VideoAvailability.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"
#include "ui/MainScene.h"
#include "ui/dialogs/daily/DailyChallengeHelpDialog.h"
#include "ui/dialogs/rewards/ChestDialogs.h"

namespace glimmer {
namespace {

constexpr double FooterRefreshSeconds = 0.05;
constexpr int FooterTimeParts = 2;
constexpr auto ReplaySource = "daily_meta_replay";
constexpr auto OtherChest = "wood";

// An unset protobuf message reads as a default one, so presence is tested here and null stands for
// a player without daily state.
const game::DailyChallengeState* StateOrNull(const Player& player) {
    return player.Record().has_daily_challenge_state() ? &player.Record().daily_challenge_state() : nullptr;
}

bool IsMonth(const game::Date& month, DateTime time) {
    return month.year() == time.Year() && month.month() == time.Month();
}

// Milestones count from 0 to 3; another number gives null, and the caller then uses its fallback
// chest.
const game::DailyChallengeReward* MilestoneReward(const game::DailyMetaTuning& tuning, int milestone) {
    switch (milestone) {
    case 0:
        return &tuning.first_chest_rewards();
    case 1:
        return &tuning.one_star_rewards();
    case 2:
        return &tuning.two_star_rewards();
    case 3:
        return &tuning.three_star_rewards();
    default:
        return nullptr;
    }
}

} // namespace

GLIMMER_SCRIPT(DailyMetaScreenView);

// A started day wins over a later unplayed one. With today 20 and the month's start 15, an
// unplayed 19 and an unfinished 18 give 18 without a video; were 15 to 18 complete, 19 would be
// offered with one. On the first of the month the loop has no days and the choice stays at -1.
DailyMetaScreenView::PlayChoice DailyMetaScreenView::FindEarlierOpenDay(const game::DailyChallengeState* state,
                                                                        int today, int monthStart,
                                                                        bool isVideoAvailable) {
    std::optional<int> unplayed;
    for (int day = today - 1; day >= monthStart; --day) {
        const game::DailyChallengeGameState* const game = state ? FindOrNull(state->day_states(), day) : nullptr;
        if (!game) {
            // Going backwards, the first unplayed day met is the latest, and value_or keeps it
            // over earlier ones.
            unplayed = unplayed.value_or(day);
        } else if (!game->is_complete()) {
            return {day, /*NeedsVideo=*/false};
        }
    }
    return unplayed && isVideoAvailable ? PlayChoice{*unplayed, /*NeedsVideo=*/true} : PlayChoice{};
}

DailyMetaScreenView::PlayChoice DailyMetaScreenView::ChoosePlayButton(const game::DailyChallengeState* state, int today,
                                                                      int monthStart, bool isVideoAvailable) {
    const game::DailyChallengeGameState* const todays = state ? FindOrNull(state->day_states(), today) : nullptr;
    if (!todays || !todays->is_complete()) {
        return {today, /*NeedsVideo=*/false};
    }
    return FindEarlierOpenDay(state, today, monthStart, isVideoAvailable);
}

// Turns the month's stars into milestone states and a slider position. In a month of 30 days the
// last three thresholds are 30, 60 and 90, and a total equal to a threshold has reached it.
DailyMetaScreenView::RewardsProgress
DailyMetaScreenView::ComputeRewardsProgress(const Player& player, DateTime nowLocal,
                                            const std::vector<float>& tierSliderValues) {
    const int days = DateTime::DaysInMonth(nowLocal.Year(), nowLocal.Month());
    const int monthStart = DailyChallengeManager::GetFirstDayOfMonthIndex(nowLocal);
    RewardsProgress progress;
    progress.Thresholds = {DailyChallengeManager::FirstChestStarLimit(player), days, 2 * days, 3 * days};

    const game::DailyChallengeState* const state = StateOrNull(player);
    std::array<bool, Milestones> given{};
    if (state && state->has_meta_state()) {
        const game::DailyChallengeMetaState& meta = state->meta_state();
        // Stars and claims stored for another month do not count: the total stays 0 and no chest
        // is marked as given.
        if (IsMonth(meta.current_month(), nowLocal)) {
            progress.Stars = meta.current_month_stars();
            given = {meta.is_rewarded_first_chest(), meta.is_rewarded_one_star(), meta.is_rewarded_two_star(),
                     meta.is_rewarded_three_star()};
        }
    } else if (state) {
        // Without stored month totals the stars are added up from the completed days since the
        // first of the month.
        for (const auto& [day, game] : state->day_states()) {
            if (game.is_complete() && day >= monthStart) {
                progress.Stars += game.stars_earned();
            }
        }
    }

    // The tier is the first milestone not yet reached, or the last one when none is left. In a
    // 30-day month with a first threshold under 30, 45 stars give tier 2.
    int tier = Milestones - 1;
    for (int index = 0; index < Milestones; ++index) {
        if (progress.Thresholds[index] > progress.Stars) {
            tier = index;
            break;
        }
    }
    for (int index = 0; index < Milestones - 1; ++index) {
        progress.States[index] =
            tier > index ? (given[index] ? Milestone::Done : Milestone::Claim) : Milestone::State();
    }
    // The last tier covers both 60 to 89 stars and the full 90 of a 30-day month, so the total is
    // tested as well.
    const bool allThreeStars = tier == Milestones - 1 && progress.Stars >= 3 * days;
    progress.States[Milestones - 1] = allThreeStars && !given[Milestones - 1] ? Milestone::Claim : Milestone::State();

    const int previous = tier == 0 ? 0 : progress.Thresholds[tier - 1];
    const int next = progress.Thresholds[tier];
    // The share of the way between two thresholds: 45 stars between 30 and 60 give 0.5. The first
    // case avoids a division by zero.
    const float ratio =
        next == previous
            ? 1.f
            : std::clamp(static_cast<float>(progress.Stars - previous) / static_cast<float>(next - previous), 0.f, 1.f);
    // Maps that share onto the part of the bar between two milestone marks. With marks 0.25, 0.5,
    // 0.75 and 1, tier 2 and a share of 0.5 give 0.5 + 0.5 * 0.25 = 0.625. A tier without a mark
    // uses the whole bar.
    const bool hasSliderValue = std::ssize(tierSliderValues) > tier;
    const float low = hasSliderValue && tier > 0 ? tierSliderValues[tier - 1] : 0.f;
    const float high = hasSliderValue ? tierSliderValues[tier] : 1.f;
    progress.Fill = low + ratio * (high - low);
    return progress;
}

// With 40 stars stored for June and 30 already seen, this is true in July and false while June
// lasts.
bool DailyMetaScreenView::ClaimsOnShowing(const game::DailyChallengeState& state, DateTime nowLocal) {
    return state.has_meta_state() && state.meta_state().current_month_stars() > state.meta_state().prev_seen_stars() &&
           !IsMonth(state.meta_state().current_month(), nowLocal);
}

void DailyMetaScreenView::Awake() {
    ScreenView::Awake();
    // ComputeRewardsProgress uses positions in this list as tier numbers, so the switches with a
    // slider value must come in milestone order, with no gap before them.
    for (const StateSwitch* milestone : rewardsMilestoneStates) {
        if (milestone->Has("sliderValue")) {
            rewardsTierSliderValues.push_back(milestone->Get<float>("sliderValue"));
        }
    }
}

void DailyMetaScreenView::OnShowing(bool back) {
    ScreenView::OnShowing(back);
    if (!back) {
        listContainerRectT->SetScrollPosition(0);
    }
    WrapErrors(Setup(back));
}

Task<> DailyMetaScreenView::Setup(bool /*back*/) {
    // The guard is kept in a field so that the suppression outlasts Setup, until OnHidding
    // releases it.
    _noBanner = MainAdBanner::Suppressed();
    _isPlaying = false;
    RenderDay();
    co_return;
}

void DailyMetaScreenView::RenderDay() {
    // Update compares the current index with this one; were it not stored here, the whole screen
    // would be rendered again at each tick after midnight.
    _shownDay = DailyChallengeManager::GetDailyChallengeIndex();
    soloMetaCalendar->Init();
    RenderStreak();
    RenderNextPuzzleText();
    RenderPlayButton();
    RenderRewardsProgress(rewardsTierLabels, rewardsMilestoneStates, rewardsTierSliderValues, progressSlider.Get(),
                          rewardsProgressLabel);
}

void DailyMetaScreenView::OnShown(bool back) {
    ScreenView::OnShown(back);
    // The origin is set in this call alone; later refreshes may find a bouncer in motion and keep
    // the origin it has.
    RefreshBouncers(/*setOrigin=*/true);
    WrapErrors(CheckAndPopRewards(/*onlyForPastMonth=*/true));
}

void DailyMetaScreenView::OnHidding(bool back) {
    ScreenView::OnHidding(back);
    _noBanner.Release();
}

bool DailyMetaScreenView::OnEscapePressed() {
    OnHomeClicked();
    return true;
}

void DailyMetaScreenView::Update() {
    if (!IsActive()) {
        return;
    }
    const double now = Clock::Realtime();
    // Limits the footer and the checks below to about 20 runs a second.
    if (_lastTick >= 0 && now - _lastTick <= FooterRefreshSeconds) {
        return;
    }
    _lastTick = now;
    // A screen left open over midnight shows the new day as a new showing would, and claims an ended month's chests.
    if (DailyChallengeManager::GetDailyChallengeIndex() != _shownDay) {
        RenderDay();
        RefreshBouncers(/*setOrigin=*/false);
        WrapErrors(CheckAndPopRewards(/*onlyForPastMonth=*/true));
    } else {
        RenderNextPuzzleText();
        // An earlier day that a video would open is offered once a video has loaded, and not while none has. A press
        // under way keeps the day that it was made for.
        if (!_isPlaying && IsVideoAvailable() != _wasVideoAvailable) {
            RenderPlayButton();
        }
    }
}

void DailyMetaScreenView::RenderStreak() {
    const game::DailyChallengeState* const state = StateOrNull(*GameState::Player);
    const int streak = state ? state->streak() : 0;
    const bool broken =
        state && DailyChallengeManager::IsStreakBroken(*state, DailyChallengeManager::GetDailyChallengeIndex());
    const std::string text = Loc::Days(streak);
    for (TextLabel* label : streakLabels) {
        label->SetText(text);
    }
    // Broken is tested first, so it wins even when the stored count, which the labels still show,
    // is above 0.
    streakSwitch.Set(broken ? Streak::Broken : streak > 0 ? Streak::Going : Streak::None);
}

void DailyMetaScreenView::RenderPlayButton() {
    // One reading of the clock serves both indexes, so that today and the start of its month agree
    // even around midnight.
    const DateTime now = GameTime::NowLocal();
    _wasVideoAvailable = IsVideoAvailable();
    const PlayChoice choice =
        ChoosePlayButton(StateOrNull(*GameState::Player), DailyChallengeManager::GetDailyChallengeIndexForDate(now),
                         DailyChallengeManager::GetFirstDayOfMonthIndex(now), _wasVideoAvailable);
    _dayIndexForPlayButton = choice.DayIndex;
    _isPlayButtonW2E = choice.NeedsVideo;
    // -1 is no day, so the button goes off before a date is asked for.
    if (_dayIndexForPlayButton == -1) {
        buttonSwitch.Set(PlayButton::Off);
        return;
    }
    buttonSwitch.Set(_isPlayButtonW2E ? PlayButton::Video : PlayButton::Free);
    const DateTime day = DailyChallengeManager::GetDateForDailyChallengeIndex(_dayIndexForPlayButton);
    _buttonSubs = {{"date", DailyChallengeManager::PlayerCulture().MonthDay(day)}};
    const std::string text = Loc::alize("daily_meta_calendar_button", _buttonSubs);
    for (TextLabel* label : buttonLabel) {
        label->SetText(text);
    }
}

void DailyMetaScreenView::RenderNextPuzzleText() {
    // By the clock of the world, so that a night that changes the clock is as long as it is.
    const DateTime midnight = GameTime::NowLocal().Date().AddDays(1).ToUniversalTime();
    _nextPuzzleSubs = {{"time", StringUtils::FormatTime(midnight - GameTime::Now(), FooterTimeParts)}};
    nextPuzzleLabel->SetText(Loc::alize("daily_meta_calendar_footer", _nextPuzzleSubs));
}

// Static, with its widgets passed in, so it uses none of the screen's element fields. A layout may
// have fewer tier labels than milestones, and switches beyond the fourth get the empty state.
void DailyMetaScreenView::RenderRewardsProgress(const Elements<TextLabel>& tierLabels,
                                                const Switches<Milestone>& milestoneStates,
                                                const std::vector<float>& tierSliderValues, GameObject* progressSlider,
                                                TextLabel& progressLabel) {
    const RewardsProgress progress = ComputeRewardsProgress(*GameState::Player, GameTime::NowLocal(), tierSliderValues);
    progressLabel.SetText(FormatGrouped(progress.Stars));
    for (int index = 0; index < tierLabels.Count() && index < Milestones; ++index) {
        tierLabels[index]->SetText(FormatGrouped(progress.Thresholds[index]));
    }
    for (int index = 0; index < milestoneStates.Count(); ++index) {
        milestoneStates.Set(index, index < Milestones ? progress.States[index] : Milestone::State());
    }
    if (progressSlider) {
        progressSlider->Set("value", static_cast<double>(progress.Fill));
    }
}

void DailyMetaScreenView::RefreshBouncers(bool setOrigin) {
    const int count = std::min(rewardsMilestoneStates.Count(), rewardsMilestoneBouncers.Count());
    for (int index = 0; index < count; ++index) {
        Bouncer* const bouncer = rewardsMilestoneBouncers[index];
        if (!bouncer) {
            continue;
        }
        if (setOrigin) {
            bouncer->SetOrigin();
        }
        if (rewardsMilestoneStates.Is(index, Milestone::Claim)) {
            bouncer->Play();
            // Counted at each refresh, not once a showing, so an added call to this method also
            // adds to the statistics. Tiers are reported from 1.
            Stats::Count(StatsAction::daily_meta_reward_bounce, {{StatsProp::reward_tier, index + 1}});
        } else {
            bouncer->Stop();
        }
    }
}

Task<> DailyMetaScreenView::CheckAndPopRewards(bool onlyForPastMonth) {
    const game::DailyChallengeState* const state = StateOrNull(*GameState::Player);
    if (!state || !state->has_meta_state() ||
        state->meta_state().current_month_stars() <= state->meta_state().prev_seen_stars()) {
        co_return;
    }
    // The month is the device's calendar month, as the stored one is: by the clock of the world, a month would end
    // hours early or late, and east of it a month not yet claimed would be claimed by nobody.
    if (onlyForPastMonth && !ClaimsOnShowing(*state, GameTime::NowLocal())) {
        co_return;
    }
    // Copied before the wait, since the command may change the state that it is read from.
    const game::Date month = state->meta_state().current_month();
    // Runs on each way out from here, also after a failed command, but not before the chest dialog
    // has been waited for: rendering sooner could clear the Claim states that the loop below
    // reads.
    const ScopeGuard rerender([this] {
        RenderRewardsProgress(rewardsTierLabels, rewardsMilestoneStates, rewardsTierSliderValues, progressSlider.Get(),
                              rewardsProgressLabel);
        RefreshBouncers(/*setOrigin=*/false);
    });
    const game::PlayerCommandResult result = co_await Enqueue(RewardDailyMetaCommand::Create(month));
    const game::GenericGrantsCommandResult* const grants =
        result.successful() && result.has_generic_grants_command_result() ? &result.generic_grants_command_result()
                                                                          : nullptr;
    if (!grants || grants->grants().empty()) {
        co_return;
    }
    // Each claimable tier is counted, and the highest decides the chest: with 0 and 1 to claim, it
    // is 1.
    int chest = 0;
    for (int index = 0; index < rewardsMilestoneStates.Count(); ++index) {
        if (rewardsMilestoneStates.Is(index, Milestone::Claim)) {
            Stats::Count(StatsAction::daily_meta_reward_claim, {{StatsProp::reward_tier, index + 1}});
            chest = index;
        }
    }
    const game::DailyMetaTuning* const tuning = DailyChallengeManager::FindDailyMetaTuning(*GameState::Player);
    const game::DailyChallengeReward* const reward = tuning ? MilestoneReward(*tuning, chest) : nullptr;
    co_await ChestOverlayDialog::Display(reward ? reward->chest_type() : OtherChest,
                                         {grants->grants().begin(), grants->grants().end()});
}

void DailyMetaScreenView::OnPlayClicked() {
    if (!_isPlaying) {
        WrapErrors(PlayAsync());
    }
}

Task<> DailyMetaScreenView::PlayAsync() {
    // Held until the coroutine ends, however it ends, so OnPlayClicked drops a second press during
    // the video or the start of the game.
    const ScopeGuard playing = HoldFlag(_isPlaying);
    if (_isPlayButtonW2E) {
        const VideoAdDisplayResult video = co_await SpawnRewardedVideo::Spawn(
            {true, ReplaySource}, ReplaySource, std::nullopt, SpawnRewardedVideo::NoAmount, /*tryUseSkipIts=*/true);
        // Both are required: a video that finished without earning its reward does not open the
        // day.
        if (!video.FinishedSuccessfully || !video.ShouldReward) {
            co_return;
        }
    }
    co_await StartGame();
}

Task<> DailyMetaScreenView::StartGame() {
    co_await ServiceLocator::DailyChallengeManager->PlayDailyChallenge("calendar_footer", _dayIndexForPlayButton);
}

void DailyMetaScreenView::OnClaimRewardsClicked() {
    // A tap claims in the running month too, which the calls from OnShown and Update leave alone.
    WrapErrors(CheckAndPopRewards(/*onlyForPastMonth=*/false));
}

void DailyMetaScreenView::OnHelpCLicked() {
    WrapErrors(DailyChallengeHelpDialog::Display());
}

void DailyMetaScreenView::OnHomeClicked() {
    ShowScreen(MainScene::LobbyScreenViewId, {}, {.Back = true});
}

} // namespace glimmer
