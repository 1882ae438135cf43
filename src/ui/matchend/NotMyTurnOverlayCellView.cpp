#include "ui/matchend/NotMyTurnOverlayCellView.h"

#include "base/Feature.h"
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "commands/economy/ResourceCommands.h"
#include "common/Containers.h"
#include "common/Culture.h"
#include "common/ExactMath.h"
#include "engine/core/ScopeGuard.h"
#include "game/ZorbickGameManager.h"
#include "game/daily/DailyChallengeManager.h"
#include "game/events/ScoreEventManager.h"
#include "game/lobby/LobbyMatches.h"
#include "game/matches/GameMatchManager.h"
#include "game/rules/MatchTunings.h"
#include "monetization/ads/AdMediationManager.h"
#include "monetization/ads/SpawnAds.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "simulation/Enqueue.h"
#include "ui/MainScene.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/dialogs/rewards/CelebrationDialogs.h"
#include "ui/events/EventLobbyItems.h"
#include "ui/framework/UIManager.h"

namespace glimmer {
namespace {

using Entry = NotMyTurnOverlayCellData;

int MyTurnCount(const game::MatchGameState& state) {
    return GetNumTurnsForPlayer(state, GameState::Player->Id());
}

/// Leaves out the opponent's latest turns, which the recap is still to reveal.
int RevealedOpponentScore(const game::MatchGameState& state) {
    int turnsLeft = MyTurnCount(state) - 1;
    int score = 0;
    for (const game::MatchGameStateTurn& turn : state.turns()) {
        if (turn.player_id() != GameState::Player->Id() && turnsLeft-- > 0) {
            score += turn.score();
        }
    }
    return score;
}

bool IsStreakBroken(const game::DailyChallengeState& state, int today) {
    const int yesterday = today - 1;
    const bool leftYesterdayUnfinished = state.last_day_index() == yesterday && state.last_day_completed_index() != 0 &&
                                         state.last_day_completed_index() != yesterday;
    return state.streak() >= 1 && (state.last_day_index() < yesterday || leftYesterdayUnfinished);
}

double FractionEntered(const auto& day) {
    return day.current_words().empty()
               ? 0
               : static_cast<double>(day.current_entered_words_size()) / day.current_words_size();
}

Task<> PlayDailyChallenge() {
    if (GameState::Player->GetExperimentVariant(ExperimentNames::DailyChallengeMeta) < 1) {
        co_await ServiceLocator::DailyChallengeManager->PlayDailyChallenge(WhileWaiting::StatsSource);
    } else {
        ServiceLocator::UI->ActiveScene->ShowScreen(MainScene::DailyChallengeCalendarScreenViewId);
    }
}

Task<> PlaySuggestedMatch(SuggestedMatch suggestion) {
    const Task<bool> start = ServiceLocator::ZorbickGameManager->BeginPlayMatchWithPlayer(
        ServiceLocator::Social->Profiles()->GetCachedProfile(suggestion.BotId), "suggested_waiting");
    ServiceLocator::SuggestedMatchManager->RemoveSuggestedMatch(suggestion);
    co_await start;
}

} // namespace

bool WhileWaiting::IsVideoOffered() {
    return Feature::IsUnlocked(KnownETs::FeatureWaitingRv) && ServiceLocator::Ads &&
           ServiceLocator::Ads->IsRewardedVideoAvailable() && !IsGemRvCapped();
}

std::string WhileWaiting::VideoRewardText() {
    return FormatGrouped(GameState::Player->Tuning().waiting_rv_gem_amount());
}

Task<> WhileWaiting::WatchVideo() {
    constexpr auto Source = "waiting_rv";
    // The offer stays on screen after the day's last video.
    if (!IsVideoOffered()) {
        co_await AlertDialog::Display(Loc::alize("waiting_rv_none_header"), Loc::alize("waiting_rv_none_body"));
        co_return;
    }
    const AdPromptResult prompt{true, Source};
    if (!(co_await SpawnRewardedVideo::Spawn(prompt, Source)).ShouldReward) {
        co_return;
    }
    const int gems = GameState::Player->Tuning().waiting_rv_gem_amount();
    co_await Enqueue(GrantResourceCommand::Create({.ResourceEtid = KnownETs::Coins, .Amount = gems, .Source = Source}));
    co_await Enqueue(IncrementRvGemCommand::Create());
    co_await IAPCelebrationDialog::Display(KnownETs::Coins, gems);
}

GLIMMER_SCRIPT(NotMyTurnOverlayCellView);

void NotMyTurnOverlayCellView::Setup(std::shared_ptr<BaseScrollerCellData> cellData) {
    BaseScrollerCellView::Setup(std::move(cellData));
    PlayerProfileOnlineBadge->SetActive(false);
    switch (static_cast<Entry::CellType>(Data->Type)) {
    case Entry::NewGame:
        return MainStateSwitch.Set(Kind::NewGame);
    case Entry::InProgressGame:
        return SetupExistingGame(*Data->Match);
    case Entry::DailyChallenge:
        return SetupDailyChallenge();
    case Entry::WaitingRv:
        return WaitingRvGemAmount->SetText(WhileWaiting::VideoRewardText());
    case Entry::SuggestedMatch:
        return SetupSuggestedMatch(Data->Suggestion);
    case Entry::HighScoreEvent:
        return MainStateSwitch.Set(Kind::HighScoreEvent);
    case Entry::TotalScoreEvent:
        return MainStateSwitch.Set(Kind::TotalScoreEvent);
    }
}

void NotMyTurnOverlayCellView::SetupExistingGame(const Match& match) {
    const game::MatchGameState* const known = match.CurrentGameState();
    const game::MatchGameState& state = known ? *known : game::MatchGameState::default_instance();
    if (state.is_ftue_match()) {
        Profile->SetupAsPracticeBot();
    } else {
        Profile->Setup(match.OpponentProfile());
    }
    PlayerProfileOnlineBadge->SetActive(ServiceLocator::Matches->IsMatchPlayerOnline(match, match.OpponentId()));

    if (LobbyMatches::HasAcceptedMatch(match)) {
        SetupScores(state);
    } else {
        SetupWins(match);
    }
    PlayButtonText->SetText(known && MyTurnCount(state) == WordSlotCount(state)
                                ? Loc::alize(LocalizationSheet::Embedded, "see_results")
                                : Loc::alize(LocalizationSheet::Embedded, "play_ex"));
}

void NotMyTurnOverlayCellView::SetupScores(const game::MatchGameState& state) {
    MainStateSwitch.Set(Kind::Scores);
    const game::MatchGamePlayer* const me = MyPlayer(state);
    MyPointsText->SetText(FormatGrouped(me ? me->score() : 0));
    TheirPointsText->SetText(FormatGrouped(RevealedOpponentScore(state)));
}

void NotMyTurnOverlayCellView::SetupWins(const Match& match) {
    MainStateSwitch.Set(Kind::Wins);
    const game::PlayerStatistics& stats = GameState::Player->Record().player_stats();
    const std::int64_t opponent = ZorbickGameManager::GetMatchOpponentIdForWins(match);
    MyWinsText->SetText(FormatGrouped(ValueOr(stats.opponent_wins(), opponent, 0)));
    TheirWinsText->SetText(FormatGrouped(ValueOr(stats.opponent_losses(), opponent, 0)));
}

void NotMyTurnOverlayCellView::SetupDailyChallenge() {
    MainStateSwitch.Set(Kind::DailyChallenge);
    const int today = DailyChallengeManager::GetDailyChallengeIndex();
    const game::DailyChallengeState& state = GameState::Player->Record().daily_challenge_state();
    DailyChallengeStreak->SetText(Loc::Days(state.streak()));
    DailyChallengeSwitch.Set(IsStreakBroken(state, today) ? Streak::Broken
                             : state.streak() < 1         ? Streak::None
                                                          : Streak::Going);
    SetupDailyProgress(today);
}

void NotMyTurnOverlayCellView::SetupDailyProgress(int today) {
    const game::DailyChallengeState& state = GameState::Player->Record().daily_challenge_state();
    if (state.last_day_index() != today ||
        GameState::Player->GetExperimentVariant(ExperimentNames::DailyChallengeAddOns) < 1) {
        ProgressSwitch.Set(Progress::Hidden);
        return;
    }
    const auto* const day = FindOrNull(state.day_states(), today);
    const double fraction = day ? FractionEntered(*day) : FractionEntered(state);
    ProgressSwitch.Set(Progress::Shown);
    ProgressFill->Set("value", fraction);
    ProgressText->SetText(Culture::Current().WholePercent(RoundToInt(fraction * 100)));
}

void NotMyTurnOverlayCellView::SetupSuggestedMatch(const SuggestedMatch& suggestion) {
    MainStateSwitch.Set(Kind::Suggested);
    Profile->Setup(ServiceLocator::Social->Profiles()->GetCachedProfile(suggestion.BotId));
    SuggestedMatchSwitch->SetState(game::SuggestedMatchStat_Name(suggestion.Stat));
    SuggestedMatchBgSwitch->SetState(std::to_string(suggestion.BackgroundId));
}

Task<> NotMyTurnOverlayCellView::OnClicked() {
    if (!_isStarting) {
        const ScopeGuard starting = HoldFlag(_isStarting);
        co_await Begin(Data);
    }
}

Task<> NotMyTurnOverlayCellView::Begin(std::shared_ptr<Entry> entry) {
    using WhileWaiting::StatsSource;
    switch (static_cast<Entry::CellType>(entry->Type)) {
    case Entry::NewGame:
        co_await ServiceLocator::ZorbickGameManager->BeginPlayNewMatch(/*forceBotMatch=*/true, StatsSource);
        break;
    case Entry::InProgressGame:
        co_await ServiceLocator::ZorbickGameManager->BeginPlayMatch(entry->Match->UniqueId, StatsSource);
        break;
    case Entry::DailyChallenge:
        co_await PlayDailyChallenge();
        break;
    case Entry::WaitingRv:
        co_await WhileWaiting::WatchVideo();
        break;
    case Entry::SuggestedMatch:
        co_await PlaySuggestedMatch(entry->Suggestion);
        break;
    case Entry::HighScoreEvent:
        ShowScoreEventScreen(MainScene::HighScoreEventScreenViewId,
                             ServiceLocator::HighScoreEventManager->HasActiveLeaderboard());
        break;
    case Entry::TotalScoreEvent:
        ShowScoreEventScreen(MainScene::TotalScoreEventScreenViewId,
                             ServiceLocator::TotalScoreEventManager->HasActiveLeaderboard());
        break;
    }
}

} // namespace glimmer
