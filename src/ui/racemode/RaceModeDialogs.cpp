/*
 * Drives the race mode dialogs and the balloons that place racers on a vertical track. The
 * invitation and the race dialog read the race afresh from the manager and choose a layout by its
 * round state. The race dialog first awaits the bots' moves, then fills itself in, and its frame
 * update compares the clock with two stored deadlines; when one is reached it reloads or gives way
 * to the invitation. Joining, claiming and playing are awaited steps behind a flag, so a second
 * tap during the wait does nothing.
 */
#include "ui/racemode/RaceModeDialogs.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/TimeFormat.h"
#include "base/localization/Loc.h"
#include "commands/account/FlagCommands.h"
#include "commands/racemode/RaceModeCommands.h"
#include "common/Culture.h"
#include "common/Timestamps.h"
#include "engine/animation/Tween.h"
#include "engine/core/Logger.h"
#include "engine/core/ScopeGuard.h"
#include "engine/core/Waits.h"
#include "game/ZorbickGameManager.h"
#include "game/matches/GameMatchManager.h"
#include "game/racemode/RaceModeManager.h"
#include "player/Player.h"
#include "services/matches/Match.h"
#include "services/social/PlayerProfile.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "simulation/Enqueue.h"
#include "ui/dialogs/rewards/CelebrationDialogs.h"

namespace glimmer {
namespace {

using RoundState = RaceModeRules::RoundState;

constexpr Logger StartLog{"RaceModeStartDialog"};
constexpr Logger RaceLog{"RaceModeDialog"};
constexpr char PlaySource[] = "balloon_race_dialog";
// Flight and fade in SetupAnimate share this length, so a balloon is fully visible just as it
// arrives.
constexpr float FlySeconds = 0.5F;
constexpr float RiseSeconds = 1.0F;

// Dereferences the service without a test, so race mode must be installed by then; ShouldAutoShow
// tests the locator itself before it calls this.
RaceModeManager& Manager() {
    return *ServiceLocator::RaceMode;
}

/// The goal of the tier, in the form that its number takes ("1 point", "400 points").
std::string GoalText(const RaceModeRules& race) {
    const int goal = race.GetGoalScore();
    // The plain number selects the wording, while the grouped text is what the reader sees in it.
    return Loc::Count("race_mode_dialog_body_points_text", goal, {{"amt", FormatGrouped(goal)}});
}

/// "×" and the amount of the tier's first reward, which every tier is meant to have.
std::string FirstRewardText(const RaceModeRules& race) {
    const std::vector<game::Grant> rewards = race.GetRewards();
    // Calling front() on an empty list is undefined, so a tier without rewards gives an empty text
    // instead.
    return rewards.empty() ? std::string() : FormatTimes(rewards.front().grant_amount());
}

/// The rest of the tier's rewards, named with their amounts ("plus 100 Coins"), so that the prize shown beside the
/// first reward's amount is all that the claim pays; empty for a tier with a single reward.
std::string MoreRewardsText(const RaceModeRules& race) {
    const std::vector<game::Grant> rewards = race.GetRewards();
    std::string named;
    // Starts at 1 because FirstRewardText already covers the reward at index 0.
    for (size_t i = 1; i < rewards.size(); ++i) {
        const game::EntityTemplate* resource = GameState::Player->GetEntityTemplateById(rewards[i].grant_subject_id());
        // A reward without a known template is left out of the text; if that leaves none, the
        // result is empty rather than a "plus" with nothing after it.
        if (!resource) {
            continue;
        }
        // The comma depends on whether something has been named, not on the index, so a skipped
        // reward leaves no stray separator.
        named += (named.empty() ? "" : ", ") + Loc::ResourceInSentence(*resource, rewards[i].grant_amount());
    }
    return named.empty() ? named : Loc::alize("race_mode_prize_more", {{"rewards", named}});
}

void SetAll(const Elements<TextLabel>& labels, const std::string& text) {
    for (TextLabel* label : labels) {
        label->SetText(text);
    }
}

// A cached profile is shown without any wait; otherwise the profile is loaded first. The widget
// comes as a Ref held by value, so that it can still be tested once the load returns.
Task<> ShowProfileOf(Ref<PlayerProfileWidget> widget, std::int64_t playerId) {
    const Ref<ProfileManager> profiles = ServiceLocator::Social ? ServiceLocator::Social->Profiles() : nullptr;
    if (!profiles) {
        co_return;
    }
    if (const PlayerProfilePtr cached = profiles->GetCachedProfile(playerId)) {
        widget->Setup(cached);
        co_return;
    }
    const ProfileMap loaded = co_await profiles->LoadPlayerProfiles({playerId});
    // The dialog may have gone, and its widget with it, while the profile loaded.
    if (!widget) {
        co_return;
    }
    const auto found = loaded.find(playerId);
    // An id that the answer lacks gets an empty profile, so the widget is set up either way.
    widget->Setup(found != loaded.end() ? found->second : std::make_shared<PlayerProfile>());
}

} // namespace

GLIMMER_SCRIPT(RaceModePlayerBalloon);
GLIMMER_SCRIPT(RaceModeStartDialog);
GLIMMER_SCRIPT(RaceModeDialog);
GLIMMER_SCRIPT(RaceModeTutorialDialog);

// --- Balloon

float RaceModePlayerBalloon::TrackHeight() const {
    const Ref<GameObject> track = Parent();
    return track ? track->Size().Y : 0.0F;
}

void RaceModePlayerBalloon::ShowScore(int score) {
    ScoreLabel->SetText(FormatGrouped(score));
}

// The track's middle is 0, so its ends lie half a height below and above. On a track 800 high with
// a goal of 400, a score of 100 is a share of 0.25 and lands at -400 + 200 = -200. Scores past the
// goal stay at the top.
Vector2 RaceModePlayerBalloon::GetTargetAnchoredPosition(int score, int goalScore) const {
    const float height = TrackHeight();
    // A goal of zero or less counts as reached, which also avoids dividing by zero.
    const float share = goalScore > 0 ? static_cast<float>(score) / static_cast<float>(goalScore) : 1.0F;
    return {0, -height / 2 + std::clamp(share, 0.0F, 1.0F) * height};
}

void RaceModePlayerBalloon::Setup(std::int64_t playerId, bool setPosition) {
    // An id of zero or less names nobody, so the race is not asked and 0 is shown. Callers that
    // know such a racer's score write it afterwards, through SetupPositionFromMinScoreToMaxScore
    // or SetupAnimate.
    const int score = playerId <= 0 ? 0 : Manager().Race().GetScore(playerId);
    ShowScore(score);
    if (ProfileWidget) {
        // A racer that the race does not name (a save with more scores than bots) shows its score without a face.
        ProfileWidget->SetActive(playerId > 0);
        if (playerId == GameState::Player->Id()) {
            ProfileWidget->SetupAsMe();
        } else if (playerId > 0) {
            WrapErrors(ShowProfileOf(ProfileWidget.Get(), playerId));
        }
    }
    if (setPosition) {
        SetAnchoredPosition(GetTargetAnchoredPosition(score, Manager().Race().GetGoalScore()));
    }
}

// Spreads the racers over the whole track by their distance from each other, not from the goal. On
// a track 800 high, scores of 100, 300 and 500 land at -400, 0 and 400.
void RaceModePlayerBalloon::SetupPositionFromMinScoreToMaxScore(int score, int minScore, int maxScore) {
    const float height = TrackHeight();
    // Racers who all have the same score share the middle of the track.
    const float share =
        maxScore > minScore ? static_cast<float>(score - minScore) / static_cast<float>(maxScore - minScore) : 0.5F;
    SetAnchoredPosition({0, -height / 2 + std::clamp(share, 0.0F, 1.0F) * height});
    ShowScore(score);
}

void RaceModePlayerBalloon::SetupAnimate(int score, int goalScore) {
    ShowScore(score);
    // The starting place and, below, the zero alpha are set before their tweens begin, because
    // each tween runs from the value it finds.
    SetAnchoredPosition({0, FlyInFrom});
    Tweens::AnchoredPosition(*this, GetTargetAnchoredPosition(score, goalScore), FlySeconds);
    SetAlpha(0);
    Tweens::Fade(*this, 1, FlySeconds);
}

void RaceModePlayerBalloon::SimulateScoreIncrease(int score, int goalScore) {
    ShowScore(score);
    Vector2 target = GetTargetAnchoredPosition(score, goalScore);
    // A balloon at -200 whose new place is -190 goes to -170 instead, so that even a small gain is
    // seen as movement. It measures from where the balloon is now, so an earlier flight should
    // have landed.
    target.Y = std::max(target.Y, AnchoredPosition().Y + LeastRise);
    Tweens::AnchoredPosition(*this, target, RiseSeconds);
}

void RaceModePlayerBalloon::SetAlpha(float alpha) {
    GameObject::SetAlpha(alpha);
}

// --- Start dialog

Task<bool> RaceModeStartDialog::Display(bool autoOpen) {
    // The flag becomes the dialog's parameter, which Close reads to decide whether to set the
    // timer.
    return Open({"UI/RaceMode/RaceModeStartDialog"}, autoOpen, false);
}

bool RaceModeStartDialog::ShouldAutoShow() {
    if (!ServiceLocator::RaceMode || !Manager().ShouldShowStartDialog()) {
        return false;
    }
    // A timer that was never set holds nothing back; one that is set does so until its time is
    // reached.
    const std::optional<DateTime> held = GameState::Player->TryGetTimerDateTime(AutoStartTimer);
    if (held && GameTime::Now() < *held) {
        return false;
    }
    return Player::MatchFinishedInSession;
}

void RaceModeStartDialog::Show() {
    RaceModeRules race = Manager().Race();
    switch (race.GetRoundState()) {
    case RoundState::NotStarted:
        StateSwitch.Set(Look::Start);
        break;
    case RoundState::TimesUp:
    case RoundState::OverLost: {
        std::vector<int> scores = race.GetBotScores();
        scores.push_back(race.GetPlayerScore());
        // The player's score is among these, so the range covers each balloon placed below and the
        // list is never empty, which minmax requires.
        const auto [min, max] = std::ranges::minmax(scores);
        const std::vector<int> botScores = race.GetBotScores();
        for (int bot = 0; bot < BotBalloons.Count(); ++bot) {
            RaceModePlayerBalloon& balloon = *BotBalloons[static_cast<size_t>(bot)];
            // Balloons beyond the number of bots are hidden, and bots beyond the number of
            // balloons are not shown.
            const bool racing = bot < std::ssize(botScores);
            balloon.SetActive(racing);
            if (racing) {
                const auto& botIds = race.Record().bot_ids();
                // There may be fewer ids than scores. Id 0 then shows no picture, and the next
                // call replaces the 0 that Setup wrote with the real score.
                balloon.Setup(bot < botIds.size() ? botIds[bot] : 0, false);
                balloon.SetupPositionFromMinScoreToMaxScore(botScores[static_cast<size_t>(bot)], min, max);
            }
        }
        PlayerBalloon->Setup(GameState::Player->Id(), false);
        PlayerBalloon->SetupPositionFromMinScoreToMaxScore(race.GetPlayerScore(), min, max);
        StateSwitch.Set(Look::Lost);
        break;
    }
    default:
        StartLog.Error("RaceModeStartDialog should only be opened if the round has not been started or is over and the "
                       "player lost");
        // A round that is running or won leaves the tier, rewards and timer below untouched.
        return;
    }
    StateSwitchTier->SetState(std::to_string(race.GetTierIndex()));
    SetAll(RewardAmtLabel, FirstRewardText(race));
    SetAll(RewardMoreLabel, MoreRewardsText(race));
    BodyLabel->SetText(GoalText(race));
    // This is the full length of a round, not a countdown, since no round runs while this dialog
    // is of use. Without a configuration it is zero.
    const int length = race.Config() ? race.Config()->round_duration() : 0;
    TimerLabel->SetText(StringUtils::FormatTime(TimeSpan::FromSeconds(length), 2));
}

Task<> RaceModeStartDialog::BeginJoin() {
    if (_isJoining || _started) {
        co_return;
    }
    const ScopeGuard busy = HoldFlag(_isJoining);
    co_await Manager().StartNewRace();
    // Set only once the start has returned, so a start that throws leaves the answer at false and
    // lets the player tap again.
    _started = true;
    Close();
}

void RaceModeStartDialog::Close() {
    // A second call would set the timer again and answer twice.
    if (IsClosed()) {
        return;
    }
    if (Parameters()) {
        // An invitation that opened by itself waits a day before it does so again, whatever the answer.
        WrapErrors(Enqueue(SetTimerCommand::Create(
            {.TimerName = AutoStartTimer, .TimerValue = GameTime::Now() + TimeSpan::FromHours(24)})));
    }
    // Written before the base class closes the dialog, so that the answer is in place for whoever
    // awaits it.
    Result() = _started;
    Dialog::Close();
}

// --- Race dialog

Task<bool> RaceModeDialog::Display(bool starting) {
    return Open({"UI/RaceMode/RaceModeDialog"}, starting, true);
}

void RaceModeDialog::Show() {
    // Keeps Update idle during the wait that follows, before the deadlines have been read.
    _roundActive = false;
    WrapErrors(SetupAfterTimePassed(Parameters()));
}

Task<> RaceModeDialog::SetupAfterTimePassed(bool starting) {
    // The bots move in the save first, so that what the dialog shows of them is what the player keeps, on this device
    // and any other that runs the same commands.
    co_await Manager().LetTimePass();
    // The player may have closed the dialog while the bots' moves were being awaited.
    if (!IsClosed()) {
        Setup(starting);
    }
}

void RaceModeDialog::Setup(bool starting) {
    RaceModeRules race = Manager().Race();
    const RoundState round = race.GetRoundState();
    // A race that has just been joined is already active, but its countdown stays off until the
    // starting layout has had its time.
    _roundActive = round == RoundState::Active && !starting;
    BodyLabel->SetText(GoalText(race));
    SetAll(RewardAmtLabel, FirstRewardText(race));
    SetAll(RewardMoreLabel, MoreRewardsText(race));
    if (starting) {
        StateSwitch.Set(Look::Starting);
        WrapErrors(ShowRunningAfterStart());
    } else if (_roundActive) {
        StateSwitch.Set(Look::Active);
        // Both deadlines are kept so that Update can compare times each frame without reading the
        // race again.
        _roundEndsAt = ToDateTime(race.Record().ends_at());
        _botsWinAt = race.GetBotWinsAt();
        // Fills in the countdown now rather than on the next frame.
        Update();
    } else if (round == RoundState::OverWon && !race.Record().claimed_rewards()) {
        StateSwitch.Set(Look::PlayerWon);
        TimerLabel->SetText(Loc::alize(LocalizationSheet::Embedded, "finished_uppercase"));
        BodyLabel->SetText(Loc::alize("race_mode_dialog_body_win"));
    } else {
        RaceLog.Error(
            "RaceModeDialog should only be opened if the round is active or the player won and needs to claim "
            "rewards");
        // A lost race, or a won one whose rewards were claimed, ends here, before the balloons are
        // set up.
        return;
    }
    StateSwitchTier->SetState(std::to_string(race.GetTierIndex()));
    const std::int64_t me = GameState::Player->Id();
    // The first balloon moves to its place on the track; the one for the won layout shows only
    // picture and score and stays where the layout put it.
    PlayerRaceBalloon->Setup(me, true);
    PlayerWonBalloon->Setup(me, false);
    for (int bot = 0; bot < BotBalloons.Count(); ++bot) {
        RaceModePlayerBalloon& balloon = *BotBalloons[static_cast<size_t>(bot)];
        // The ids decide how many balloons show, because Setup looks up each bot's score by its
        // id.
        const bool racing = bot < race.Record().bot_ids_size();
        balloon.SetActive(racing);
        if (racing) {
            balloon.Setup(race.Record().bot_ids(bot), true);
        }
    }
    SetupGoalPoints(race.GetGoalScore());
}

Task<> RaceModeDialog::ShowRunningAfterStart() {
    co_await DelaySeconds(StartingSeconds);
    if (!IsClosed()) {
        co_await SetupAfterTimePassed(false);
    }
}

void RaceModeDialog::SetupGoalPoints(int goal) {
    GoalAmtLabel->SetText(Loc::alize("rece_mode_goal_score", {{"amt", FormatGrouped(goal)}}));
    // A fifth of the goal lies between neighbouring labels, counted from 0. A goal of 400 gives 0,
    // 80, 160 and so on, with 400 on a sixth label.
    const int step = goal / 5;
    for (int point = 0; point < ScoreGoalPoints.Count(); ++point) {
        ScoreGoalPoints[static_cast<size_t>(point)]->SetText(FormatGrouped(step * point));
    }
}

void RaceModeDialog::Update() {
    if (!_roundActive) {
        return;
    }
    const DateTime now = GameTime::Now();
    if (now >= _roundEndsAt || now >= _botsWinAt) {
        // Cleared before anything is awaited, or the next frame would find the same deadline
        // passed and start a second reload or open a second dialog.
        _roundActive = false;
        // A race that was lost while it showed, to the bots or to the clock, is shown as race mode shows a lost race
        // anywhere, with the invitation to the next, rather than as a countdown that goes on or stops.
        if (Manager().ShouldShowStartDialog()) {
            Close();
            WrapErrors(Manager().OpenDialog(false));
            return;
        }
        // Reached when no invitation is due, as after a win; the layout is chosen again from the
        // race as it then stands.
        WrapErrors(SetupAfterTimePassed(false));
        return;
    }
    TimerLabel->SetText(StringUtils::FormatTime(_roundEndsAt - now, 2));
}

Task<> RaceModeDialog::BeginClaim() {
    if (_isBusy) {
        co_return;
    }
    const ScopeGuard busy = HoldFlag(_isBusy);
    // The prize is the race's as it stands at the tap: one that is no longer won and unclaimed is not celebrated.
    RaceModeRules race = Manager().Race();
    if (race.GetRoundState() != RoundState::OverWon) {
        Close();
        co_return;
    }
    // Taken before the claim command runs, so the celebration does not depend on what the race
    // holds afterwards.
    const std::vector<game::Grant> rewards = race.GetRewards();
    // Saved before the prize shows: a crash a moment later neither takes back what the player saw paid nor lets the
    // race be claimed again.
    co_await EnqueueAndSave(RaceModeClaimRewardsCommand::Create());
    co_await IAPCelebrationDialog::Display(rewards, false);
    Close();
}

// Shares its busy flag with BeginClaim, so neither can start while the other waits. A match that
// is ready to play comes before a new one, and the dialog closes only after the awaited start
// returns.
Task<> RaceModeDialog::BeginPlayNow() {
    if (_isBusy) {
        co_return;
    }
    const ScopeGuard busy = HoldFlag(_isBusy);
    if (const std::optional<std::string> match = ServiceLocator::ZorbickGameManager->MatchToPlay()) {
        co_await ServiceLocator::ZorbickGameManager->BeginPlayMatch(*match, PlaySource);
    } else {
        co_await ServiceLocator::ZorbickGameManager->BeginPlayNewMatch(true, PlaySource, false);
    }
    Close();
}

// --- Tutorial

Task<> RaceModeTutorialDialog::Display() {
    return Open({"UI/RaceMode/RaceModeTutorialDialog"});
}

bool RaceModeTutorialDialog::HasSeen() {
    return GameState::Player->GetFlag(SeenFlag) > 0;
}

void RaceModeTutorialDialog::Show() {
    // Recorded on opening rather than on the button, so the tutorial counts as seen however it is
    // left.
    WrapErrors(Enqueue(SetFlagCommand::Create({.FlagName = SeenFlag, .FlagValue = 1})));
    if (const game::RaceModeConfig* config = Manager().GetConfig()) {
        PresentationStateSwitch->SetState(config->id());
    }
}

} // namespace glimmer
