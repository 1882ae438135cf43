/*
 * Keeps the list of bot player ids and answers questions about bots from it and from the social
 * service's matches. One of the two init methods must run before a win streak is asked for, since
 * that dereferences the stored social manager.
 */
#include "game/bots/BotManager.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "common/Containers.h"
#include "game/bots/FixedRoll.h"
#include "game/lobby/SuggestedMatchManager.h"
#include "player/Player.h"
#include "services/matches/MatchManager.h"
#include "services/social/SocialManager.h"

namespace glimmer {

void BotManager::Init(SocialManager& social, std::vector<std::int64_t> bots) {
    _socialManager = &social;
    _botPlayerIds = std::move(bots);
    _isEnabled = true;
    if (ServiceLocator::SuggestedMatchManager) {
        // Passes the member, because `bots` was moved from above.
        ServiceLocator::SuggestedMatchManager->Init(_botPlayerIds);
    }
}

// With the list cleared, `IsBot` is false for every id.
void BotManager::InitDisabled(SocialManager& socialManager) {
    _socialManager = &socialManager;
    _botPlayerIds.clear();
    _isEnabled = false;
}

bool BotManager::IsBot(std::int64_t playerId) const {
    return Contains(_botPlayerIds, playerId);
}

int BotManager::GetBotWinStreak(const PlayerProfile& botProfile, std::string_view leftOut) const {
    const Ref<MatchManager> service = _socialManager->Matches();
    if (!service) {
        return 0;
    }
    std::vector<const Match*> played;
    for (const auto& [id, match] : service->AllMatches()) {
        if (match->IsComplete() && match->UniqueId != leftOut && Contains(match->Players, botProfile.PlayerId)) {
            played.push_back(match.get());
        }
    }
    // Newest first, so the streak is the run of wins at the front: won, won, lost, won gives 2.
    // Matches with equal times keep the order in which the service lists them.
    std::ranges::stable_sort(played,
                             [](const Match* x, const Match* y) { return CompareMatchesByLastMoveTime(*x, *y); });
    // A finished match without the bot among its winners ends the streak. If there is none, the
    // search reaches the end and all matches count.
    const auto firstNotWon = std::ranges::find_if_not(
        played, [&](const Match* match) { return Contains(match->WinningPlayers, botProfile.PlayerId); });
    return static_cast<int>(firstNotWon - played.begin());
}

int BotManager::RollRange(const PlayerProfile& profile, int min, int max, int difficulty) {
    const auto playerId = static_cast<std::uint64_t>(GameState::Player->Id());
    // `playerId` is unsigned, so the product and difference wrap instead of overflowing. The count
    // includes both ends: 2 to 5 asks for a roll among 4.
    return min + FixedRoll(profile.PlayerId - difficulty * playerId, max - min + 1);
}

bool BotManager::CompareMatchesByLastMoveTime(const Match& x, const Match& y) {
    return x.LastMoveOn > y.LastMoveOn;
}

} // namespace glimmer
