/*
 * Shows the race outside its dialogs: a panel that plays out newly scored points, a home button, a
 * carousel card and a match widget. The panel copies the race record once and passes that copy
 * through a chain of awaited steps: header, standings, then the rise to the new score. The button
 * and the card read the live race again every half second while they update, and a tap on either
 * leads to a race mode dialog. The match widget starts from the previous score in Setup, and
 * Animate then carries it to the current one, so Setup has to run first.
 */
#include "ui/racemode/RaceModeViews.h"

#include "base/Feature.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "base/TimeFormat.h"
#include "base/localization/Loc.h"
#include "common/Culture.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "engine/animation/Ease.h"
#include "engine/animation/Tween.h"
#include "engine/core/Clock.h"
#include "engine/core/Waits.h"
#include "events/ModelEventBus.h"
#include "game/racemode/RaceModeManager.h"
#include "player/Player.h"

namespace glimmer {
namespace {

using RoundState = RaceModeRules::RoundState;

constexpr char NoValue[] = "---";
constexpr double HudRefreshSeconds = 0.5;

RaceModeManager& Manager() {
    return *ServiceLocator::RaceMode;
}

// The rules work on the record passed in, not on the save, so a sequence can keep to its own copy.
// The clock is read at each call, which is why Show takes the round state once and hands it on.
RaceModeRules RulesOf(game::RaceModeState& state) {
    return RaceModeManager::RulesFor(state, *GameState::Player, GameTime::Now());
}

std::string TimeLeftUntil(DateTime end) {
    // Held at zero, so an end already passed never shows as negative time.
    return StringUtils::FormatTime(std::max(end - GameTime::Now(), TimeSpan::Zero()), 2);
}

} // namespace

GLIMMER_SCRIPT(RaceModeGameScreenView);
GLIMMER_SCRIPT(RaceModeHUDButton);
GLIMMER_SCRIPT(RaceModeCarouselItem);
GLIMMER_SCRIPT(RaceModeMatchWidget);

// --- The game screen's panel

int RaceModeGameScreenView::GetPlayerScoreIndex(std::vector<int> botScores, int playerScore) {
    botScores.push_back(playerScore);
    std::ranges::sort(botScores);
    return static_cast<int>(std::ranges::find(botScores, playerScore) - botScores.begin());
}

// Takes a copy because RulesOf needs a record that it may change, while SetupHeader holds a const
// one.
int RaceModeGameScreenView::GoalOf(game::RaceModeState state) const {
    return RulesOf(state).GetGoalScore();
}

Task<> RaceModeGameScreenView::Show() {
    // The record as it stands now serves the whole sequence.
    game::RaceModeState state = Manager().GetState(nullptr);
    const RoundState round = RulesOf(state).GetRoundState();
    SetupHeader(state, round);
    // Hidden before the panel opens, so that balloons from an earlier showing are not seen until
    // SetupAnimate fades them in.
    HideBalloons();
    PanelAnimator->Play(OpenClip);
    co_await DelaySeconds(1.0);
    // A restart meanwhile has taken the screen, and the header with it.
    if (IsDestroyed()) {
        co_return;
    }
    co_await PlayerScoreAnimations(state, round);
    PanelAnimator->Play(CloseClip);
    co_await DelaySeconds(1.0);
}

void RaceModeGameScreenView::SetupHeader(const game::RaceModeState& state, RoundState roundState) {
    const int goal = GoalOf(state);
    switch (roundState) {
    case RoundState::OverWon:
        HeaderText->SetText(Loc::alize("race_mode_congrats_header"));
        BodyText->SetText(Loc::alize("race_mode_congrats_body"));
        break;
    case RoundState::OverLost:
        HeaderText->SetText(Loc::alize("race_mode_lost_header"));
        BodyText->SetText(Loc::alize("race_mode_lost_body"));
        break;
    case RoundState::Active:
        HeaderText->SetText(Loc::alize("race_mode_score_points_header", {{"amt", FormatGrouped(goal)}}));
        BodyText->SetText(Loc::alize("race_mode_score_points_body"));
        break;
    // Other states keep the header and body they already have.
    default:
        break;
    }
    GoalScoreText->SetText(Loc::alize("rece_mode_goal_score", {{"amt", FormatGrouped(goal)}}));
    // The rays wait until the points have landed, in PlayNewPlayerStateAnimations.
    PlayerWinningRays->SetActive(false);
}

void RaceModeGameScreenView::HideBalloons() {
    for (RaceModePlayerBalloon* balloon : BotBalloons) {
        balloon->SetAlpha(0);
    }
    PlayerRaceBalloon->SetAlpha(0);
}

Task<> RaceModeGameScreenView::PlayerScoreAnimations(game::RaceModeState state, RoundState roundState) {
    co_await PlayCurrentStateAnimations(state, roundState);
    if (IsDestroyed()) {
        co_return;
    }
    co_await PlayNewPlayerStateAnimations(state, roundState);
    // Asks the live race rather than the copy, so a race decided while the animations ran gets the
    // longer stay as well.
    if (Manager().Race().GetRoundState() != RoundState::Active) {
        // A decided race stays on screen longer.
        co_await DelaySeconds(2.0);
    }
}

Task<> RaceModeGameScreenView::PlayCurrentStateAnimations(game::RaceModeState state, RoundState roundState) {
    const int goal = GoalOf(state);
    // The balloons stand in order of score, the lowest first, each with the picture of the bot that holds it.
    std::vector<std::pair<int, std::int64_t>> bots;
    const std::vector<int> scores = RulesOf(state).GetBotScores();
    for (int bot = 0; bot < std::ssize(scores); ++bot) {
        // A score without a bot id gets id 0, for which Setup shows no picture.
        bots.emplace_back(scores[static_cast<size_t>(bot)], bot < state.bot_ids_size() ? state.bot_ids(bot) : 0);
    }
    // Compares the scores alone and is stable, so tied bots keep the order of the record and do
    // not swap places between showings.
    std::ranges::stable_sort(bots, std::less<>(), &std::pair<int, std::int64_t>::first);
    std::vector<int> botScores;
    for (int bot = 0; bot < BotBalloons.Count(); ++bot) {
        RaceModePlayerBalloon& balloon = *BotBalloons[static_cast<size_t>(bot)];
        const bool racing = bot < std::ssize(bots);
        // The parent is the balloon's track, so switching it off removes the whole lane and not
        // just the balloon.
        balloon.Parent()->SetActive(racing);
        if (racing) {
            const auto [score, botId] = bots[static_cast<size_t>(bot)];
            balloon.Setup(botId, false);
            // Has to follow Setup, which writes the score of the live race; this puts back the
            // score from the copy.
            balloon.SetupAnimate(score, goal);
            botScores.push_back(score);
        }
    }
    // Moves the player's lane to its place by the new score, even though the balloon may start
    // from the old one. With bots at 100, 300 and 500 and a player at 200 the index is 1, between
    // the first two bots.
    PlayerRaceBalloon->Parent()->SetSiblingIndex(GetPlayerScoreIndex(botScores, state.score()));
    PlayerRaceBalloon->Setup(GameState::Player->Id(), false);
    const bool pointsFollow = roundState == RoundState::Active || roundState == RoundState::OverWon;
    // When a rise follows, the balloon starts at the previous score; otherwise nothing would lift
    // it later, so it goes straight to the final one.
    PlayerRaceBalloon->SetupAnimate(pointsFollow ? state.prev_score() : state.score(), goal);
    ScoreIncrease->SetActive(false);
    // Slightly longer than the balloons' flight of half a second, so they have landed before
    // SimulateScoreIncrease measures the least rise from where the player's balloon is.
    co_await DelaySeconds(0.65);
}

Task<> RaceModeGameScreenView::PlayNewPlayerStateAnimations(game::RaceModeState state, RoundState roundState) {
    // A race that was lost or ran out of time shows no gain, and its balloon already stands at the
    // final score.
    if (roundState == RoundState::TimesUp || roundState == RoundState::OverLost) {
        co_return;
    }
    const int goal = GoalOf(state);
    const bool won = roundState == RoundState::OverWon;
    ScoreIncrease->SetActive(true);
    ScoreIncrease->SetAlpha(1);
    // Only the gain is shown: going from 400 to 450 reads 50.
    ScoreIncrease->SetText(FormatGrouped(state.score() - state.prev_score()));
    ScoreIncrease->SetScale(0);
    ScoreIncrease->SetWorldPosition(ScoreIncreasePosition->WorldPosition());
    // The tween's callback can outlive the view, so it holds a Ref and tests it before touching
    // anything. The record is captured by value for the same reason.
    const Ref<RaceModeGameScreenView> self = this;
    Sequence(*this)
        .Append(Tweens::Scale(*ScoreIncrease, 1, 0.5F))
        .Append(Tweens::Fade(*ScoreIncrease, 0, 0.5F))
        .Join(Tweens::LocalPosition(*ScoreIncrease, {0, 0}, 1.0F).OnComplete([self, state, goal, won] {
            if (!self) {
                return;
            }
            self->PlayerWinningRays->SetActive(won);
            self->PlayerRaceBalloon->SimulateScoreIncrease(state.score(), goal);
            if (won) {
                ServiceLocator::Sound->PlayClip(WinSound);
            }
        }));
    // The label grows for 0.5 seconds, then fades while it moves for 1 second, so the callback
    // comes at 1.5. The balloon's rise takes 1 more second, which makes 2.5 in all; change these
    // lengths together.
    co_await DelaySeconds(2.5);
}

// --- The home tab's button

bool RaceModeHUDButton::CanShow() {
    return Feature::IsUnlocked(KnownETs::FeatureRaceMode);
}

void RaceModeHUDButton::Setup() {
    // Holds the time of the next refresh, half a second ahead. It is set before the service is
    // tested, so a missing service is looked for at the same pace and not each frame.
    _lastUpdate = Clock::Realtime() + HudRefreshSeconds;
    if (!ServiceLocator::RaceMode) {
        return;
    }
    RaceModeRules race = Manager().Race();
    switch (race.GetRoundState()) {
    case RoundState::NotStarted:
        StateSwitch.Set(Look::Start);
        break;
    case RoundState::Active:
        StateSwitch.Set(Look::Active);
        TimerLabel->SetText(TimeLeftUntil(ToDateTime(race.Record().ends_at())));
        break;
    case RoundState::OverWon:
        StateSwitch.Set(Look::Won);
        break;
    case RoundState::TimesUp:
    case RoundState::OverLost:
        // Time running out and losing to the bots look the same here, while the carousel card
        // tells them apart.
        StateSwitch.Set(Look::Lost);
        break;
    }
    ScoreLabel->SetText(FormatGrouped(race.GetPlayerScore()));
}

void RaceModeHUDButton::Update() {
    if (Clock::Realtime() >= _lastUpdate) {
        Setup();
    }
}

void RaceModeHUDButton::OnClicked() {
    // The manager chooses the dialog; false marks it as opened by the player.
    WrapErrors(Manager().OpenDialog(false));
}

// --- The carousel's card

void RaceModeCarouselItem::OnEnable() {
    // The cast picks the Setup without arguments from the two overloads. OnDisable undoes the
    // subscription, and the Setup below catches up on whatever changed while the card was
    // disabled.
    GameState::Player->Events().Subscribe<game::RaceModeRewardsClaimedModelEvent>(
        this, static_cast<void (RaceModeCarouselItem::*)()>(&RaceModeCarouselItem::Setup));
    Setup();
}

void RaceModeCarouselItem::OnDisable() {
    // The player may already be gone when the card is disabled, and the subscription is then left
    // alone.
    if (GameState::Player) {
        GameState::Player->Events().Unsubscribe<game::RaceModeRewardsClaimedModelEvent>(this);
    }
}

// The cell data goes to the base class alone; what the card shows comes from the race.
void RaceModeCarouselItem::Setup(std::shared_ptr<BaseScrollerCellData> item) {
    CarouselScrollerItem::Setup(std::move(item));
    Setup();
}

void RaceModeCarouselItem::Setup() {
    // The countdown and both buttons are reset before the early return, so a card without the
    // service offers nothing to tap and counts nothing down.
    _roundActive = false;
    // Must be set before the Update call further down, which would otherwise find a refresh due
    // and call Setup again without end.
    _nextRefresh = Clock::Realtime() + HudRefreshSeconds;
    ClaimButton->SetActive(false);
    PlayButton->SetActive(false);
    if (!ServiceLocator::RaceMode) {
        return;
    }
    const game::RaceModeConfig* config = Manager().GetConfig();
    RaceModeRules race = Manager().Race();
    const RoundState round = race.GetRoundState();

    Look::State place = Look::OtherPlace;
    if (round == RoundState::NotStarted) {
        RankLabel->SetText(NoValue);
        ScoreLabel->SetText(NoValue);
    } else {
        // Ranks count from 0, so rank 0 reads "# 1" and selects the first place look, while a
        // negative rank means none and shows dashes.
        const int rank = race.GetCurrentRank(GameState::Player->Id());
        RankLabel->SetText(rank < 0 ? std::string(NoValue) : "# " + FormatGrouped(rank + 1));
        place = rank == 0 ? Look::FirstPlace : Look::OtherPlace;
        ScoreLabel->SetText(race.GetPlayerScore() == -1 ? std::string(NoValue) : FormatGrouped(race.GetPlayerScore()));
    }

    switch (round) {
    case RoundState::NotStarted:
        StateSwitch.Set(Look::Start);
        break;
    case RoundState::Active:
        StateSwitch.Set(Look::Active);
        _roundActive = true;
        _roundEndsAt = ToDateTime(race.Record().ends_at());
        _botsWinAt = race.GetBotWinsAt();
        Update();
        break;
    case RoundState::TimesUp:
        StateSwitch.Set(Look::TimesUp);
        break;
    case RoundState::OverLost:
        StateSwitch.Set(Look::Lost);
        break;
    case RoundState::OverWon:
        StateSwitch.Set(place);
        // A won race shows exactly one of the two buttons: claim until the rewards are taken, play
        // afterwards.
        ClaimButton->SetActive(!race.Record().claimed_rewards());
        PlayButton->SetActive(race.Record().claimed_rewards());
        break;
    }
    if (config) {
        PresentationStateSwitch->SetState(config->id());
    }
}

void RaceModeCarouselItem::Update() {
    // A race started on another path while the card shows, and the bots that race on, overtaking the player or falling
    // behind, raise nothing: the race is read again as often as the home tab's button reads it.
    if (Clock::Realtime() >= _nextRefresh) {
        Setup();
        return;
    }
    if (!_roundActive) {
        return;
    }
    // Reads the race at the deadline itself instead of waiting up to half a second for the next
    // refresh.
    if (GameTime::Now() >= _roundEndsAt || GameTime::Now() >= _botsWinAt) {
        Setup();
        return;
    }
    TimerLabel->SetText(TimeLeftUntil(_roundEndsAt));
}

void RaceModeCarouselItem::OnClicked() {
    // The race dialog serves a running or a won race. Before a race, or after one that was lost, the card invites to
    // the next as the home tab's button does, rather than open the race dialog with nothing to show.
    if (Manager().ShouldShowStartDialog()) {
        WrapErrors(Manager().OpenDialog(false));
        return;
    }
    WrapErrors(RaceModeDialog::Display(false));
}

// --- The match widget

void RaceModeMatchWidget::Setup() {
    RaceModeRules race = Manager().Race();
    const int goal = race.GetGoalScore();
    const game::RaceModeState& state = race.Record();
    StateSwitch.Set(Look::Default);
    // The previous score is shown first, so that Animate has a distance to cover.
    ScoreText->SetText(FormatGrouped(state.prev_score()));
    for (TextLabel* label : GoalText) {
        label->SetText(FormatGrouped(goal));
    }
    ProgressBar->Setup(state.prev_score(), goal);
    for (const Ref<GameObject>& child : DotContainer->Children()) {
        // Removed at once rather than later, so the old dots do not stand in the row beside the
        // new ones.
        child->DestroyImmediate();
    }
    // The row sizes the dots so that all of the goal's fit in it.
    DotContainer->Set("count", std::max(goal, 0));
    // One dot for each point of the goal, with the last marked as not filled: a goal of 3 gives
    // filled, filled, not filled. A goal of zero or less draws none.
    for (int dot = 0; dot < goal; ++dot) {
        const Ref<GameObject> copy = DotTemplate.Instantiate(*DotContainer);
        copy->SetActive(true);
        copy->Set("filled", dot != goal - 1);
    }
}

Task<> RaceModeMatchWidget::Animate() {
    const int score = Manager().Race().GetPlayerScore();
    const int goal = Manager().Race().GetGoalScore();
    ScoreText->SetText(FormatGrouped(score));
    // Starts enlarged and settles to normal size in the same half second that the bar takes to
    // fill.
    ScoreText->SetScale(1.2F);
    Tweens::Scale(*ScoreText, 1, 0.5F).SetEase(Ease::OutCubic);
    // Awaited so that the complete look appears only after the bar has arrived.
    co_await ProgressBar->AnimateProgressBar(score, 0.5F, 0);
    // A turn can carry the score past the goal, so reaching it is not tested by equality.
    if (score >= goal) {
        StateSwitch.Set(Look::Complete);
    }
}

} // namespace glimmer
