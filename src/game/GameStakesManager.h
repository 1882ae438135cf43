#pragma once

#include "engine/core/Object.h"
#include "engine/core/Task.h"
#include "services/matches/MatchMessages.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace game {
class EntityTemplate;
class HighStakesMatchState;
} // namespace game

namespace glimmer {

class Player;

/// What a finished stakes match pays the local player, and why.
struct MatchConclusion {
    int PayoutAmount = 0;
    bool DidWin = false;
    std::string Disposition = "Unknown";
    bool BothStakesDeposited = false;
};

/// Duels at a table: each player pays a buy-in in gems, and the winner takes the table's reward. Keeps the player's
/// record of such matches in step with the match service.
class GameStakesManager final : public Object {
public:
    /// Needs the social services.
    void Init(std::shared_ptr<Player> player);

    const std::vector<const game::EntityTemplate*>& AllTables() const { return _allTables; }
    /// By buy-in. Null when there is none.
    const game::EntityTemplate* GetTableByStakesLevel(int stakesLevel) const;
    static std::string GetTableName(const game::EntityTemplate& tableET);

    /// Whether the player has yet to pay for a match that was not found at random.
    bool IsStakesDepositConsentRequired(const Match& match) const;

    /// False when the match was known already, or has no table.
    Task<bool> InitializeHighStakesMatch(MatchPtr match);

    /// Unsuccessful, with nothing paid, when the player is short of gems or the service does not take the deposit.
    Task<DepositStakesResult> DoBuyIn(MatchPtr match, int buyInLevel);
    Task<DepositStakesResult> AutoDepositIfNecessary(MatchPtr match);

    MatchConclusion GetMatchConclusion(const Match& match) const;
    Task<bool> ConcludeHighStakesMatch(MatchPtr match);

    /// Initialises the stakes matches that are new and concludes those that are complete. False while another run is
    /// under way.
    Task<bool> SynchronizeAllMatches();

private:
    Task<> Synchronize(MatchPtr match);
    /// Pays for a deposit that the service shows and the wallet has not given, if the player has the gems.
    Task<> BookDepositTheServiceHolds(MatchPtr match);

    const game::HighStakesMatchState* FindState(const Match& match) const;
    bool HasPaid(const Match& match) const;
    bool IsDepositDue(const Match& match) const;
    /// Logs why not.
    bool CanBuyIn(const Match& match, int buyIn) const;

    std::shared_ptr<Player> _player;
    std::vector<const game::EntityTemplate*> _allTables;
    std::map<int, const game::EntityTemplate*> _tablesByStakes;
    bool _isSyncing = false;
};

} // namespace glimmer
