/*
 * Keeps the gem side of stakes matches: finds a match's table by its buy-in, takes the player's
 * deposit and settles the outcome. Init must run first, since it sets the player that the other
 * methods read and fills the table index. After that, the match service's events drive
 * SynchronizeAllMatches, which takes the stakes matches one at a time through recording, booking a
 * deposit and concluding. Gems and match states change through enqueued commands; the manager
 * itself holds just the table index and the flag of a running synchronization. What counts as paid
 * is the player's record, not the service's view.
 */
#include "game/GameStakesManager.h"

#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "commands/match/Payment.h"
#include "commands/match/StakesCommands.h"
#include "common/Containers.h"
#include "content/ET.h"
#include "engine/core/Logger.h"
#include "engine/core/ScopeGuard.h"
#include "player/Player.h"
#include "player/records/HighStakes.h"
#include "services/matches/MatchManager.h"
#include "services/social/SocialManager.h"
#include "simulation/Enqueue.h"

namespace glimmer {
namespace {

constexpr Logger Log{"GameStakesManager"};

// These are stored in the player's record and its audit trail.
namespace Disposition {
// The slashes and case numbers are part of the stored text, so rewording one makes new records
// differ from those already written.
constexpr auto AlonePaid =
    "// Case 1 - Only one player is seated and they have deposited table stakes. Result: Refund table stakes.";
constexpr auto AloneUnpaid =
    "// Case 2 - Only one player is seated and they have not deposited table stakes. Result: No gem change.";
constexpr auto WonBothPaid = "// Case 3 - This player has won, and both players have deposited stakes. Result: Award "
                             "them the full amount of gems.";
constexpr auto WonOnlyPlayerPaid =
    "// Case 4 - This player has won, and only they have deposited stakes. Result: Refund table stakes.";
constexpr auto WonOnlyOpponentPaid = "// Case 5 - This player has won, and only the opponent has deposited stakes. "
                                     "This should generally not happen. Result: Eat the gems.";
constexpr auto WonNobodyPaid = "// Case 6 - This player has won, and neither player has deposited stakes. This should "
                               "generally not happen. Result: No change in gems.";
constexpr auto NothingOwed =
    "// Case 7 - This player has not won and will not receive any payout. Result: No change in gems.";
constexpr auto Unmatched = "// Case 8 - Player deposited stakes on a rematch or direct challenge, but then conceded "
                           "the match before the other player deposited their stakes. Refund their buy in";
constexpr auto Draw = "// Case 9 - This match was a draw, refund players their buy in";
} // namespace Disposition

// Expects a template that has table stakes. Init checks this before it puts a template in the
// index, so a table found by stakes level qualifies.
const game::StakesTableComponent& StakesOf(const game::EntityTemplate& table) {
    return table.components().table_stakes();
}

MatchManager& MatchService() {
    return *ServiceLocator::Social->Matches();
}

// An answer given without asking the service; apart from Successful, its fields keep their
// defaults.
DepositStakesResult LocalAnswer(bool successful) {
    DepositStakesResult result;
    result.Successful = successful;
    return result;
}

// Gives back the buy-in at most and leaves DidWin false, since nobody was there to be beaten.
MatchConclusion ConcludeAlone(const game::StakesTableComponent& table, bool paid) {
    if (paid) {
        return {.PayoutAmount = table.buy_in(), .Disposition = Disposition::AlonePaid};
    }
    Log.Error("Asked for conclusion but no player had deposited stakes - this generally should not happen");
    return {.Disposition = Disposition::AloneUnpaid};
}

// The reward is paid only if both sides paid. With a buy-in of 100 and a reward of 180, the winner
// gets 180 when both paid, 100 when only they did, and 0 otherwise; DidWin is true in all four
// cases.
MatchConclusion ConcludeWin(const game::StakesTableComponent& table, bool paid, bool opponentPaid) {
    if (paid && opponentPaid) {
        return {.PayoutAmount = table.reward_amount(),
                .DidWin = true,
                .Disposition = Disposition::WonBothPaid,
                .BothStakesDeposited = true};
    }
    if (paid) {
        return {.PayoutAmount = table.buy_in(), .DidWin = true, .Disposition = Disposition::WonOnlyPlayerPaid};
    }
    return {.DidWin = true,
            .Disposition = opponentPaid ? Disposition::WonOnlyOpponentPaid : Disposition::WonNobodyPaid};
}

} // namespace

void GameStakesManager::Init(std::shared_ptr<Player> player) {
    _player = std::move(player);
    for (const int etid : _player->Tuning().available_table_stakes()) {
        const game::EntityTemplate* table = _player->GetEntityTemplateById(etid);
        if (table && table->components().has_table_stakes() && StakesOf(*table).buy_in() < 1) {
            // A buy-in of 0 is a match without stakes, and one below it would pay the depositor.
            Log.Error("Global tuning listed a table stakes without a buy-in {}", etid);
        } else if (table && table->components().has_table_stakes()) {
            // The pointers are not owned, so the templates have to outlive this manager.
            _allTables.push_back(table);
            // Of two tables with the same buy-in the later one listed wins here, while the list of
            // all tables keeps both.
            _tablesByStakes[StakesOf(*table).buy_in()] = table;
        } else {
            Log.Error("Global tuning listed something that wasn't a table stakes {}", etid);
        }
    }
    if (ServiceLocator::Social && ServiceLocator::Social->Matches()) {
        MatchService().OnMatchUpdated.Subscribe(this, &GameStakesManager::SynchronizeAllMatches);
        MatchService().OnMatchDataRefreshed.Subscribe(this, &GameStakesManager::SynchronizeAllMatches);
        // Comes after the loop because a run looks up each match's table in the index filled
        // there.
        WrapErrors(SynchronizeAllMatches());
    }
}

// Matches the buy-in exactly: with tables at 50 and 100, a level of 75 finds nothing.
const game::EntityTemplate* GameStakesManager::GetTableByStakesLevel(int stakesLevel) const {
    return ValueOr(_tablesByStakes, stakesLevel);
}

std::string GameStakesManager::GetTableName(const game::EntityTemplate& tableET) {
    // The text key is the template's name plus a suffix, so a table named "oak" needs a text under
    // "oak_tableName".
    return Loc::alize(ET::GetName(tableET) + "_tableName");
}

bool GameStakesManager::IsStakesDepositConsentRequired(const Match& match) const {
    // Also false for a match that has no state in the player's record yet, because no deposit is
    // due before then.
    return IsDepositDue(match) && match.Source != "random";
}

Task<bool> GameStakesManager::InitializeHighStakesMatch(MatchPtr match) {
    // Makes repeated calls harmless: a match that the record knows is not initialized a second
    // time.
    if (FindState(*match)) {
        co_return false;
    }
    const game::EntityTemplate* table = GetTableByStakesLevel(match->StakesAmount);
    if (!table) {
        Log.Error("Failed to initialize table stakes match, couldn't find an ET for {}", match->StakesAmount);
        co_return false;
    }
    Log.Info("init high stakes");
    co_await Enqueue(InitializeHighStakesMatchCommand::Create({.MatchId = match->UniqueId,
                                                               .EntityTemplateId = table->entity_template_id(),
                                                               .StakesAmount = match->StakesAmount}));
    co_return true;
}

// Checks the gems, asks the service, then checks again before charging, because the record and the
// wallet can both change during the wait.
Task<DepositStakesResult> GameStakesManager::DoBuyIn(MatchPtr match, int buyInLevel) {
    const game::EntityTemplate* table = GetTableByStakesLevel(buyInLevel);
    if (!table) {
        Log.Error("Failed to do buy in!");
        co_return LocalAnswer(false);
    }
    const int tableEtid = table->entity_template_id();
    if (!CanBuyIn(*match, buyInLevel)) {
        co_return LocalAnswer(false);
    }

    // The service is asked first, so that a deposit which it does not take costs nothing.
    DepositStakesResult deposit = co_await MatchService().DepositStakes(match->UniqueId, buyInLevel);
    // A synchronization may have booked this very deposit during the wait; going on would charge
    // the player twice.
    if (!deposit.Successful || HasPaid(*match)) {
        co_return deposit;
    }
    // The gems may have been spent meanwhile. The service then holds a deposit that the record
    // lacks, which a later synchronization books if the player can pay by then.
    if (!CanBuyIn(*match, buyInLevel)) {
        co_return LocalAnswer(false);
    }
    co_await Enqueue(DepositTableStakesCommand::Create({.MatchId = match->UniqueId, .EntityTemplateId = tableEtid}));
    co_return deposit;
}

// Not a coroutine: it passes on DoBuyIn's task or wraps a ready answer. Adding a co_await here
// would mean turning each return into co_return.
Task<DepositStakesResult> GameStakesManager::AutoDepositIfNecessary(MatchPtr match) {
    // Nothing due counts as success, be it a match without stakes, one not yet recorded or one
    // already paid.
    if (!IsDepositDue(*match)) {
        return CompletedTask(LocalAnswer(true));
    }
    if (!GetTableByStakesLevel(match->StakesAmount)) {
        Log.Error("Failed to auto deposit table stakes match, couldn't find an ET for {}", match->StakesAmount);
        return CompletedTask(LocalAnswer(false));
    }
    return DoBuyIn(match, match->StakesAmount);
}

// The order of the tests decides the case: a lone player first, then a win, an unmatched deposit,
// a draw, and last no payout. It only computes; ConcludeHighStakesMatch books the result.
MatchConclusion GameStakesManager::GetMatchConclusion(const Match& match) const {
    const game::EntityTemplate* tableTemplate = GetTableByStakesLevel(match.StakesAmount);
    if (!tableTemplate) {
        Log.Error("Failed to draw match conclusion, couldn't find an ET for {}", match.StakesAmount);
        // Pays nothing and leaves the disposition at its default, "Unknown".
        return {};
    }
    const game::StakesTableComponent& table = StakesOf(*tableTemplate);
    // The service may know of a deposit whose answer was lost, and which therefore never left the wallet.
    const bool paid = HasPaid(match);
    const bool opponentPaid = match.HasOpponentDepositedStakes();

    if (match.Players.size() == 1) {
        return ConcludeAlone(table, paid);
    }
    if (Contains(match.WinningPlayers, _player->Id())) {
        return ConcludeWin(table, paid, opponentPaid);
    }
    // Stands before the draw test, so a draw in which only this player paid is filed as unmatched.
    // The amount is the buy-in either way.
    if (paid && !opponentPaid) {
        return {.PayoutAmount = table.buy_in(), .Disposition = Disposition::Unmatched};
    }
    if (paid && match.WasDraw()) {
        return {.PayoutAmount = table.buy_in(), .Disposition = Disposition::Draw};
    }
    // Reached by a loser when both paid, and by anyone who has not won and has not paid.
    return {.Disposition = Disposition::NothingOwed};
}

// Does not look at did_conclude. Synchronize tests that first, and any other caller must too, or
// the match is concluded again.
Task<bool> GameStakesManager::ConcludeHighStakesMatch(MatchPtr match) {
    if (!match->IsStakesMatch()) {
        Log.Error("Match was not a high stakes match");
        co_return false;
    }
    const game::EntityTemplate* table = GetTableByStakesLevel(match->StakesAmount);
    if (!table) {
        Log.Error("Failed to find ET for stakes payout");
        co_return false;
    }
    if (!FindState(*match)) {
        Log.Error("Failed to find match state for stakes payout");
        co_return false;
    }
    const MatchConclusion end = GetMatchConclusion(*match);
    co_await Enqueue(ConcludeStakesMatchCommand::Create({.MatchId = match->UniqueId,
                                                         .EntityTemplateId = table->entity_template_id(),
                                                         .Disposition = end.Disposition,
                                                         .DidWin = end.DidWin,
                                                         .GemRewardAmount = end.PayoutAmount,
                                                         .DidBothPlayersDeposit = end.BothStakesDeposited}));
    co_return true;
}

// A call during a run is turned away, not queued; a change that the run misses waits for the next
// event.
Task<bool> GameStakesManager::SynchronizeAllMatches() {
    if (_isSyncing) {
        co_return false;
    }
    // Must follow the test above: a refused call that held the flag would release it under the run
    // in progress.
    const ScopeGuard syncing = HoldFlag(_isSyncing);
    try {
        // A copy: an answer of the service may change the list while a command waits.
        for (const MatchList matches = MatchService().AllMatches(); const auto& [id, match] : matches) {
            if (match->IsStakesMatch()) {
                co_await Synchronize(match);
            }
        }
    } catch (const std::exception& error) {
        // The try encloses the whole loop, so an exception leaves the remaining matches to the
        // next run. The result is still true, which says that a run took place, not that each
        // match succeeded.
        Log.Error("Caught exception synchronizing state {}", error.what());
    }
    co_return true;
}

Task<> GameStakesManager::Synchronize(MatchPtr match) {
    // Taken before the state is created, so a match first seen in this run is concluded in a later
    // one at the earliest.
    const bool isNew = !FindState(*match);
    if (isNew) {
        co_await InitializeHighStakesMatch(match);
    }
    // Has to precede the conclusion, which pays by the record. A win with both stakes at the
    // service but the player's unbooked would otherwise be settled as paid by the opponent only,
    // for 0 gems.
    co_await BookDepositTheServiceHolds(match);
    // The isNew test comes first because it guards the dereference: only a match that had a state
    // when this run reached it gets that far.
    if (!isNew && match->IsComplete() && !FindState(*match)->did_conclude()) {
        co_await ConcludeHighStakesMatch(match);
    }
}

// A deposit whose every answer was lost is the service's all the same, and the opponent plays for it. Without the gems
// it stays unpaid, and the match is settled as one that the player did not pay for; a match that has been settled so
// is never charged afterwards.
Task<> GameStakesManager::BookDepositTheServiceHolds(MatchPtr match) {
    const game::EntityTemplate* table = GetTableByStakesLevel(match->StakesAmount);
    const game::HighStakesMatchState* state = FindState(*match);
    // The null tests lead, as the later terms dereference both pointers. A player short of gems is
    // passed over quietly and tried again in each later run until the match is concluded.
    if (!table || !state || state->has_deposited() || state->did_conclude() ||
        !match->HasCurrentPlayerDepositedStakes() || !CanPay(*_player, {StakesOf(*table).buy_in()}, GameTime::Now())) {
        co_return;
    }
    Log.Warn("The service holds the stake of match {}, whose answer was lost", match->UniqueId);
    co_await Enqueue(DepositTableStakesCommand::Create(
        {.MatchId = match->UniqueId, .EntityTemplateId = table->entity_template_id()}));
}

// Null when the record has no state for the match. Look it up again after a wait, as Synchronize
// does, instead of keeping the pointer.
const game::HighStakesMatchState* GameStakesManager::FindState(const Match& match) const {
    return GetMatchState(_player->Record().high_stakes(), match.UniqueId);
}

bool GameStakesManager::HasPaid(const Match& match) const {
    const game::HighStakesMatchState* state = FindState(match);
    return state && state->has_deposited();
}

bool GameStakesManager::IsDepositDue(const Match& match) const {
    return match.IsStakesMatch() && FindState(match) && !HasPaid(match);
}

bool GameStakesManager::CanBuyIn(const Match& match, int buyIn) const {
    // A match already paid for passes whatever the wallet holds, so repeating DoBuyIn for it still
    // reaches the service but charges nothing.
    if (HasPaid(match) || CanPay(*_player, {buyIn}, GameTime::Now())) {
        return true;
    }
    Log.Error("Failed to buy player in, they had less than the required stakes amount");
    return false;
}

} // namespace glimmer
