/*
 * Brings up the social service and what rests on it: push notifications and the prefetch of
 * matches. The social action gathers the player's progress, account and device facts into one
 * argument set, and the later actions use the service it leaves in ServiceLocator. The match
 * action settles the state of the matches first and only then fetches the most urgent ones. Two of
 * the actions also have a ReadAgain, which repeats a small part of the work in a running game and
 * returns quietly when the services or the player are absent.
 */
#include "base/startup/StartupActions.h"

#include "base/Environment.h"
#include "base/GameConstants.h"
#include "base/GameState.h"
#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "base/TimeManager.h"
#include "base/services/LocalNotifManager.h"
#include "common/Containers.h"
#include "common/Culture.h"
#include "game/GameProfileManager.h"
#include "game/ZorbickGameManager.h"
#include "game/matches/GameMatchManager.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"
#include "services/account/UserAccountManager.h"
#include "services/chat/ChatManager.h"
#include "services/chat/GameChatManager.h"
#include "services/social/PushNotificationManager.h"
#include "services/social/SocialManager.h"

namespace glimmer {
namespace {

constexpr std::size_t MaxPrefetchedMatches = 10;

// Reads the player, the account manager and the time service without null checks, so all three
// must exist before the call.
SocialInitArgs GatherSocialArgs() {
    const auto [meta, level] = GameProfileManager::GetMetaAndLevel();
    const bool hasBots = GameState::Player->GetExperimentVariant(ExperimentNames::BotsInLeagues) > 0;
    // Point cups bring bots with them: a player with BotsInLeagues at 0 and LeaguePointCups at 1
    // still gets AllowBotsInLeagues true.
    const bool hasPointCups = GameState::Player->GetExperimentVariant(ExperimentNames::LeaguePointCups) > 0;
    return {.Session = ServiceLocator::UserAccountManager->Session(),
            .Progress = {.ClientMeta = meta,
                         .Level = level,
                         .DefaultMatchmakingScores = Player::GetDefaultMatchmakingScores(),
                         .AllowBotsInLeagues = hasBots || hasPointCups,
                         .LeagueExperiment = hasPointCups ? "pointcups" : ""},
            .DeviceLanguage = Environment::Current->DeviceLanguageApproximate(),
            .TimeProvider = ServiceLocator::Time.Shared(),
            .AccountManager = ServiceLocator::UserAccountManager.Shared(),
            .IsSimulatorBuild = GameConstants::IsSimulatorBuild,
            .OffLineMode = GameConstants::SocialOffline};
}

// Takes the shared pointer by value, so the manager lives as long as the coroutine. The steps are
// awaited one by one: bots move before the time-outs are applied, and new bot games are scheduled
// last.
Task<> BringUpToDate(std::shared_ptr<GameMatchManager> matches) {
    if (GameState::Player->GetExperimentVariant(ExperimentNames::LobbyVariantLevelMatches) == 0) {
        co_await matches->ActivatePendingInvitations();
    }
    co_await matches->AdvanceBotGames();
    co_await matches->TimeOutGames();
    co_await matches->ScheduleAndActivateBotGames();
}

// Opponents are collected from all matches, each id once, while only the first ten matches after
// sorting are fetched. With 25 matches, 10 states are requested, but presence covers the opponents
// of all 25.
void Prefetch(GameMatchManager& manager) {
    std::vector<MatchPtr> matches;
    std::vector<std::int64_t> opponents;
    for (const auto& [id, match] : manager.AllMatches()) {
        matches.push_back(match);
        if (!Contains(opponents, match->OpponentId())) {
            opponents.push_back(match->OpponentId());
        }
    }
    std::ranges::stable_sort(matches, [](const MatchPtr& a, const MatchPtr& b) {
        return MatchPrefetchInitDependencyAction::CompareMatchesForPrefetch(*a, *b) < 0;
    });
    // The min keeps resize from growing the list with null matches when there are fewer than ten.
    matches.resize(std::min(matches.size(), MaxPrefetchedMatches));
    for (const MatchPtr& match : matches) {
        // Not awaited, so neither the fetches nor the presence subscription hold up the caller.
        WrapErrors(manager.FetchMatchState(match, false));
    }
    WrapErrors(GameChatManager::Service()->DoPresenceSubscribe(std::move(opponents)));
}

} // namespace

Task<> SocialInitDependencyAction::Execute() {
    const InitSocialResult result = co_await ServiceLocator::Social.Emplace().Init(GatherSocialArgs());
    if (!result.Successful) {
        co_return OnFailed("Failed to initialize social " + FormatGrouped(result.ErrorCode));
    }
    // Awaited before OnComplete, so actions that wait for this one start after the SocialStarted
    // work is done.
    co_await Installation::Current().RunAwaited(Moment::SocialStarted);
    OnComplete();
}

Task<> SocialInitDependencyAction::ReadAgain() {
    // The player is checked because GatherSocialArgs dereferences it; of its result only Progress
    // is used here.
    if (ServiceLocator::Social && GameState::Player) {
        co_await ServiceLocator::Social->ReadStartUpAgain(GatherSocialArgs().Progress);
    }
}

Task<> PushNotificationDependencyAction::Execute() {
    const Ref<PushNotificationManager> push = ServiceLocator::Social->PushNotifs();
    co_await push->PromptForPermissions();
    WrapErrors(push->ClearBadgeCount());
    ServiceLocator::LocalNotifs.Emplace().Init();
    OnComplete();
}

Task<> MatchPrefetchInitDependencyAction::Execute() {
    const auto matches = ServiceLocator::Matches.Shared();
    // Runs even when matches are disabled, and so does OnComplete.
    matches->ResetBotMatchesActivatedThisSession();
    if (matches->Enabled()) {
        co_await BringUpToDate(matches);
        if (ServiceLocator::ZorbickGameManager) {
            // Awaited ahead of Prefetch, so the match states are requested after the boosters are
            // settled.
            co_await ServiceLocator::ZorbickGameManager->SettleBoughtBoosters();
        }
        Prefetch(*matches);
    }
    OnComplete();
}

Task<> MatchPrefetchInitDependencyAction::ReadAgain() {
    if (!ServiceLocator::Matches || !GameState::Player || !ServiceLocator::Matches->Enabled()) {
        co_return;
    }
    // The manager's own update activates invitations, plays the bots' turns and schedules bot matches all day long;
    // only the time-outs wait for a start, or for the day's turn.
    co_await ServiceLocator::Matches->TimeOutGames();
}

// Sorts in descending order, as b stands on the left. Matches where it is the player's turn come
// first, then the latest move: own turn with a move at 5 goes before the opponent's turn with a
// move at 9.
std::strong_ordering MatchPrefetchInitDependencyAction::CompareMatchesForPrefetch(const Match& a, const Match& b) {
    const auto urgency = [](const Match& match) {
        return std::pair(match.ActivePlayer == GameState::Player->Id(), match.LastMoveOn);
    };
    return urgency(b) <=> urgency(a);
}

} // namespace glimmer
