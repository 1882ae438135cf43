/*
 * Holds the league state of one social start-up and sends the league commands. Init reads the
 * configuration, my profile and the board from the start-up answer; after that, a command's answer
 * comes back through UpdateMyState and LoadLeagueLeaderboard, which replace the stored objects and
 * raise the events. The senders themselves hand back only how the command went. They all need the
 * social manager that Init or InitDisabled sets, and without one they report failure and send
 * nothing.
 */
#include "services/social/leagues/LeagueManager.h"

#include "base/TimeManager.h"
#include "engine/core/Logger.h"
#include "services/social/SocialManager.h"
#include "services/social/leagues/LeagueCommands.h"

namespace glimmer {
namespace {

constexpr Logger Log{"LeagueManager"};

} // namespace

void LeagueManager::Init(Ref<glimmer::SocialManager> social, const InitSocialResult& result,
                         std::shared_ptr<const ITimeProvider> provider) {
    // Set before the checks below, which may turn it off again: `CurrentSeason` answers -1 while
    // it is false, and the log line further down calls it.
    _isEnabled = true;
    _socialManager = social;
    _timeProvider = std::move(provider);
    // Must come before the board is loaded, since `PlayerId` reads it to tell which row is mine.
    _currentPlayer = result.Me;
    const Json* section = FindMember(result.RawResponse, "League");
    if (!section || !section->is_object()) {
        _isEnabled = false;
        return;
    }
    LeagueConfiguration configuration;
    if (!configuration.BaseParse(*section)) {
        Log.Error("Failed to parse league configuration");
        _isEnabled = false;
        return;
    }
    // Moved in only after the whole section was read, so a refused one never replaces the stored
    // configuration with a partly filled one.
    _configuration = std::move(configuration);
    Log.Info("Successfully parsed league configuration - current season is {} player current season is {} and tier {}",
             CurrentSeason(), PlayerSeason(), CurrentLeague());
    if (const Json* board = SafeGetDict(result.RawResponse, "LeagueLeaderboard")) {
        LoadLeagueLeaderboard(*board);
    }
}

// Drops the configuration as well as the flag, because the tier lookups check only the
// configuration. No event is raised for the new profile or the lost board.
void LeagueManager::InitDisabled(Ref<glimmer::SocialManager> social, const InitSocialResult& fauxResult) {
    _isEnabled = false;
    _socialManager = social;
    _currentPlayer = fauxResult.Me;
    _configuration.reset();
    _leagueLeaderboard = nullptr;
}

int LeagueManager::CurrentSeason() const {
    if (!_isEnabled || !_configuration) {
        return -1;
    }
    // Without a provider the system's UTC clock is used. With seasons of 100 seconds from 1000,
    // the time 1250 gives 250 / 100 = 2, plus 1 is season 3.
    const DateTime now = _timeProvider ? _timeProvider->GetGameTime() : DateTime::UtcNow();
    const auto t = ToUnixSeconds(now.ToUniversalTime());
    // Integer division truncates toward zero, so the second before season 1 still counts as season 1.
    return static_cast<int>((t - _configuration->RecurBaseTime) / _configuration->RecurSeconds + 1);
}

// The pointer leads into the stored configuration, so it must not be kept across another `Init` or
// `InitDisabled`.
const LeagueTier* LeagueManager::GetLeagueTier(std::string_view name) const {
    if (!_configuration) {
        return nullptr;
    }
    for (const LeagueTier& tier : _configuration->Tiers) {
        if (tier.Id == name) {
            return &tier;
        }
    }
    return nullptr;
}

// 0 is also the index of the lowest tier. Where an unknown id matters, ask `GetLeagueTier`, which
// answers null for it.
int LeagueManager::GetLeagueTierIndex(std::string_view name) const {
    if (!_configuration) {
        return 0;
    }
    for (std::size_t i = 0; i < _configuration->Tiers.size(); ++i) {
        if (_configuration->Tiers[i].Id == name) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

LeagueRewardPtr LeagueManager::GetRewardForSeason(int season) const {
    if (!_currentPlayer) {
        return nullptr;
    }
    for (const LeagueRewardPtr& reward : _currentPlayer->LeagueRewards) {
        if (reward->Season == season) {
            return reward;
        }
    }
    return nullptr;
}

// Goes by the order of the profile's list, not by season number.
LeagueRewardPtr LeagueManager::GetFirstUnclaimedReward() const {
    if (!_currentPlayer) {
        return nullptr;
    }
    for (const LeagueRewardPtr& reward : _currentPlayer->LeagueRewards) {
        if (!reward->Claimed) {
            return reward;
        }
    }
    return nullptr;
}

Task<bool> LeagueManager::RegisterForLeagues() {
    Log.Info("Beginning global registration");
    if (!_socialManager) {
        co_return false;
    }
    const social::BaseLeagueCommandResponse answer =
        co_await _socialManager->PostCommand(social::RegisterForLeaguesCommand{{.OwningManager = this}});
    Log.Info("Finished registration {}", answer.Successful ? "True" : "False");
    co_return answer.Successful;
}

Task<bool> LeagueManager::UpdateScore(int amount) {
    const ServiceResponse answer = co_await ReportScore(amount, {});
    co_return answer.Successful;
}

Task<ServiceResponse> LeagueManager::ReportScore(int amount, std::string deedKey) {
    Log.Info("Updating league score by amount {}", amount);
    ServiceResponse answer;
    if (!_socialManager) {
        // Nothing was sent, yet the caller sees the code of a timed-out request and needs no
        // separate case for a missing manager.
        answer.Fail(ServiceErrorCodes::RequestTimedOutErrorCode);
        co_return answer;
    }
    // The inner braces fill the command's base; the values after them go to its own fields in the
    // order of their declaration.
    answer = co_await _socialManager->PostCommand(
        social::IncrementLeagueScoreCommand{{.OwningManager = this}, amount, std::move(deedKey)});
    co_return answer;
}

// Only the season number goes out. The reward passed in is not marked as claimed here: look it up
// again in the profile that the answer brought.
Task<bool> LeagueManager::ClaimLeagueReward(LeagueRewardPtr rewardTier) {
    if (!rewardTier) {
        co_return false;
    }
    const ServiceResponse answer = co_await ReportClaim(rewardTier->Season, {});
    co_return answer.Successful;
}

Task<ServiceResponse> LeagueManager::ReportClaim(int season, std::string deedKey) {
    Log.Info("Claiming league reward {}", season);
    ServiceResponse answer;
    if (!_socialManager) {
        answer.Fail(ServiceErrorCodes::RequestTimedOutErrorCode);
        co_return answer;
    }
    answer = co_await _socialManager->PostCommand(
        social::ClaimLeagueRewardsCommand{{.OwningManager = this}, season, std::move(deedKey)});
    Log.Info("Finished claiming league reward {}", answer.Successful ? "True" : "False");
    co_return answer;
}

Task<bool> LeagueManager::RefreshLeaderboard() {
    Log.Info("Refreshing Leaderboard");
    if (!_socialManager) {
        co_return false;
    }
    const social::BaseLeagueCommandResponse answer =
        co_await _socialManager->PostCommand(social::RefreshLeagueCommand{{.OwningManager = this}});
    co_return answer.Successful;
}

Task<bool> LeagueManager::AdminAction(std::string actionType) {
    Log.Info("Taking admin action {}", actionType);
    if (!_socialManager) {
        co_return false;
    }
    const social::BaseLeagueCommandResponse answer = co_await _socialManager->PostCommand(
        social::LeagueAdminCommand{{.OwningManager = this}, std::move(actionType)});
    co_return answer.Successful;
}

// The profile is stored before the event is raised, so that a handler calling `Me` or
// `LeaguePoints` gets the new state.
void LeagueManager::UpdateMyState(PlayerProfilePtr me) {
    _currentPlayer = me;
    OnMyProfileUpdated.Raise(me);
}

// A board without an event id or scores keeps the old one and raises nothing.
void LeagueManager::LoadLeagueLeaderboard(const Json& raw) {
    if (LoadLeagueBoard(raw, *this, _leagueLeaderboard, "Failed to parse league leaderboard")) {
        OnLeaderboardReplaced.Raise();
    }
}

} // namespace glimmer
