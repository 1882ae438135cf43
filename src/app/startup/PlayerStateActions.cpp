/*
 * Starts the player's day and session once a start-up has a player. It first compares today's day
 * index with the one in the player's record, and a new day is stored and counted by a coroutine
 * that nobody awaits. The main action then passes the result to the achievements, tells the remote
 * configuration about the player, registers leagues and opens the session. A second, smaller
 * action only repeats the check of the player's resources.
 */
#include "base/startup/StartupActions.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/analytics/AnalyticsManager.h"
#include "base/analytics/Stats.h"
#include "base/configuration/RemoteConfigurationManager.h"
#include "base/services/DeepLinkManager.h"
#include "base/services/SessionManager.h"
#include "commands/account/SessionCommands.h"
#include "commands/economy/CollectionLevelManager.h"
#include "common/Culture.h"
#include "game/achievements/AchievementsManager.h"
#include "game/bots/BotManager.h"
#include "game/leagues/GameLeagueManager.h"
#include "player/Player.h"
#include "services/social/PersonalInviteLinkManager.h"
#include "services/social/SocialManager.h"
#include "services/social/signin/FacebookBindings.h"
#include "services/social/signin/SocialNetworkManager.h"
#include "services/social/teams/TeamStats.h"
#include "simulation/Enqueue.h"

namespace glimmer {
namespace {

bool IsFacebookConnected() {
    const Ref<SocialNetworkManager> networks =
        ServiceLocator::Social ? ServiceLocator::Social->SocialNetworks() : nullptr;
    return networks && networks->Facebook() && networks->Facebook()->IsConnected();
}

/// The day is kept, and saved, before it is reported: a crash a moment after the report starts again on the day that
/// was opened, and does not report it a second time. A day that could not be kept is not reported.
Task<> LogActiveDay(int today, StatsProperties properties) {
    co_await EnqueueAndSave(LogDAUCommand::Create({.DauIndex = today}));
    ServiceLocator::Analytics->LogInventory();
    Stats::Count(StatsAction::dau, std::move(properties));
    ServiceLocator::Analytics->LogDAU();
}

} // namespace

// Any difference counts as a new day, not just a later one: with 20000 in the record, both 20001
// and 19999 return true. The true comes back before the day is known to be saved.
bool LogPlayerStateDependencyAction::OpenActiveDayIfNew() {
    const Player& player = *GameState::Player;
    const int today = DayIndex(GameTime::Now());
    if (today == player.Record().dau_date()) {
        return false;
    }
    // The properties are worked out here, before the coroutine starts, and passed by value, so
    // they outlive this call.
    WrapErrors(LogActiveDay(today, {{StatsProp::level, FormatGrouped(player.Record().highest_level_completed())},
                                    {StatsProp::is_subscriber, player.IsSubscriptionActive()},
                                    {StatsProp::is_facebook_connected, IsFacebookConnected()},
                                    {StatsProp::team_type, Stats::GetTeamType()}}));
    return true;
}

Task<> LogPlayerStateDependencyAction::Execute() {
    // The shared pointer keeps this player alive across the awaits below; RefreshBotTiles still
    // uses it after them.
    const std::shared_ptr<Player> player = GameState::Player.Shared();
    player->AssertAllResourceInitialValues();

    const bool isNewDay = OpenActiveDayIfNew();
    if (AchievementsManager* achievements = ServiceLocator::Achievements.Get()) {
        achievements->SetNewDay(isNewDay);
    }

    // The configuration hears of the player before its assigned experiments are read and logged on
    // the next line.
    ServiceLocator::RemoteConfiguration->OnPlayerLoaded();
    ServiceLocator::Analytics->LogQuillfenExperiments(ServiceLocator::RemoteConfiguration->AssignedExperiments());
    if (GameLeagueManager* leagues = ServiceLocator::Leagues.Get()) {
        co_await leagues->RegisterIfRequired();
        leagues->OnSessionStart();
    }
    SessionManager::StartSession();
    ServiceLocator::CollectionLevelManager->RefreshBotTiles(*player, GameTime::Now(),
                                                            ServiceLocator::Social->Bots()->BotPlayerIds());
    // The invite link is not awaited, so the start does not wait for it; the deep links are, and
    // OnComplete comes after them.
    WrapErrors(ServiceLocator::PersonalInviteLinkManager.Emplace().GenerateInviteLinkIfRequired());
    co_await ServiceLocator::DeepLinkManager->Activate();
    OnComplete();
}

Task<> InitializeResourcesDependencyAction::Execute() {
    GameState::Player->AssertAllResourceInitialValues();
    OnComplete();
    // Makes this a coroutine, as the body awaits nothing.
    co_return;
}

} // namespace glimmer
