#include "meta/pickprize/PickPrizeManager.h"

#include "base/Feature.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/analytics/Stats.h"
#include "commands/account/FlagCommands.h"
#include "commands/economy/CollectionLevelManager.h"
#include "commands/economy/TileGrants.h"
#include "commands/pickprize/PickPrizeCommands.h"
#include "common/ExactMath.h"
#include "common/Random.h"
#include "common/Shuffle.h"
#include "common/Timestamps.h"
#include "content/ET.h"
#include "content/KnownETs.h"
#include "content/rewards/Grants.h"
#include "engine/core/Logger.h"
#include "monetization/ads/SpawnAds.h"
#include "player/GrantContext.h"
#include "player/LootTableManager.h"
#include "player/Player.h"
#include "player/RandomManager.h"
#include "simulation/Enqueue.h"

namespace glimmer {
namespace {

constexpr Logger Log{"PickPrizeManager"};
constexpr char JackpotMark[] = "show";

Player& ActivePlayer() {
    return *GameState::Player;
}

/// The seed of a run's own draws: the low half of its id, one more for the run after it.
int32_t RunSeed(const game::PickPrizeState& state, bool next) {
    return WrapToInt(static_cast<int64_t>(static_cast<uint32_t>(state.id())) + (next ? 1 : 0));
}

const game::PickPrizeStage* StageAt(int stage) {
    const auto& stages = PickPrizeManager::Component().stages();
    return stage >= 0 && stage < stages.size() ? &stages.Get(stage) : nullptr;
}

/// The grant that a loot result comes to: its first resource, else its first other grant.
std::optional<game::Grant> FirstGrantOf(const LootTableResult& result) {
    if (!result.ResourceGrants.empty()) {
        return result.ResourceGrants.front();
    }
    if (!result.OtherGrants.empty()) {
        return result.OtherGrants.front();
    }
    return std::nullopt;
}

game::Grant TileStyleGrant(int tileEtid, int amount) {
    game::Grant grant;
    grant.set_grant_type(game::TileStyleGrant);
    grant.set_grant_subject_id(tileEtid);
    grant.set_grant_amount(amount);
    return grant;
}

/// A tile-set currency excludes the whole outcome that it came from, whichever currency it turned into.
void AddExclusion(std::vector<game::Grant>& exclusions, const game::Grant& grant) {
    if (IsTileSetCurrency(grant)) {
        game::Grant any;
        any.set_grant_type(game::TileSetCurrencyGrant);
        any.set_grant_amount(grant.grant_amount());
        exclusions.push_back(std::move(any));
    } else {
        exclusions.push_back(grant);
    }
}

bool OwnsTileStyle(const Player& player, int tileEtid) {
    return player.Record().cosmetics_state().tile_states().contains(tileEtid);
}

} // namespace

std::optional<int> PickPrizeStepPrice(const google::protobuf::RepeatedPtrField<game::PickPrizePlayCost>& steps,
                                      int count) {
    if (steps.empty()) {
        return std::nullopt;
    }
    for (const game::PickPrizePlayCost& step : steps) {
        if (step.value() >= count) {
            return step.cost();
        }
    }
    return steps.rbegin()->cost();
}

bool PickPrizeManager::IsUnlocked() {
    return Feature::IsUnlocked(Etid);
}

const game::EntityTemplate* PickPrizeManager::GetEntityTemplate() {
    return ET::Get(Etid);
}

const game::PickPrizeComponent& PickPrizeManager::Component() {
    const game::EntityTemplate* const entityTemplate = GameState::Player ? GetEntityTemplate() : nullptr;
    return entityTemplate ? entityTemplate->components().pick_prize() : game::PickPrizeComponent::default_instance();
}

game::PickPrizeState PickPrizeManager::GetState() const {
    return GetState(Etid, nullptr, false);
}

game::PickPrizeState PickPrizeManager::GetState(int etid, Player* player, bool playAgain) {
    return GetState(etid, player, playAgain, GameTime::Now());
}

game::PickPrizeState PickPrizeManager::GetState(int etid, Player* player, bool playAgain, DateTime now) {
    Player& owner = player ? *player : ActivePlayer();
    const auto& states = owner.Record().pick_prize_states();
    const auto found = states.find(etid);
    if (found != states.end() && !playAgain &&
        (!found->second.cooldown() || now < ToDateTime(found->second.cooldown_timestamp()))) {
        return found->second;
    }
    game::PickPrizeState fresh;
    fresh.set_id(found != states.end() ? found->second.id() + 1 : 1);
    if (playAgain && found != states.end()) {
        fresh.set_completed_count(found->second.completed_count());
        *fresh.mutable_cooldown_timestamp() = found->second.cooldown_timestamp();
    }
    if (player && etid != 0) {
        (*player->Record().mutable_pick_prize_states())[etid] = fresh;
    }
    return fresh;
}

game::PickPrizeState& PickPrizeManager::StoredState(int etid, Player& player, bool playAgain, DateTime now) {
    GetState(etid, &player, playAgain, now);
    return (*player.Record().mutable_pick_prize_states())[etid];
}

bool PickPrizeManager::IsComplete() const {
    return GetState().stage() == Component().stages_size();
}

int PickPrizeManager::ShownStage() const {
    const game::PickPrizeState state = GetState();
    return state.cooldown() ? 0 : state.stage();
}

int PickPrizeManager::GetRetryCoinCost() const {
    const std::optional<int> price = PickPrizeStepPrice(Component().retry_costs(), GetState().retry_count());
    if (!price) {
        Log.Error("Pick-a-prize has no retry costs");
    }
    return price.value_or(0);
}

int PickPrizeManager::GetPlayAgainCoinCost() const {
    const std::optional<int> price = PickPrizeStepPrice(Component().play_again_costs(), GetState().completed_count());
    if (!price) {
        Log.Error("Pick-a-prize has no play-again costs");
    }
    return price.value_or(0);
}

std::map<int, int> PickPrizeManager::StageTileEtids(const Player& player, const game::PickPrizeState& state,
                                                    bool next) {
    const game::PickPrizeComponent& component = Component();
    Random random(RunSeed(state, next));
    std::vector<int> tiles(component.tile_rewards().begin(), component.tile_rewards().end());
    Shuffle(tiles, random);
    std::map<int, int> stageTiles;
    std::size_t cursor = 0;
    for (int stage = 0; stage < component.stages_size(); ++stage) {
        if (component.stages(stage).tile_chance() <= 0) {
            continue;
        }
        while (cursor < tiles.size() && OwnsTileStyle(player, tiles[cursor])) {
            ++cursor;
        }
        if (cursor == tiles.size()) {
            break;
        }
        stageTiles[stage] = tiles[cursor++];
    }
    return stageTiles;
}

std::map<int, int> PickPrizeManager::GetStageTileEtids(bool next) const {
    return StageTileEtids(ActivePlayer(), GetState(), next);
}

int PickPrizeManager::GetTileReward(int stage) const {
    const std::map<int, int> tiles = GetStageTileEtids(false);
    const auto found = tiles.find(stage);
    return found != tiles.end() ? found->second : 0;
}

std::map<int, game::Grant> PickPrizeManager::JackpotPeekRewards(Player& player, const game::PickPrizeState& state,
                                                                bool next, DateTime now) {
    const game::PickPrizeComponent& component = Component();
    Random random(RunSeed(state, next));
    const std::map<int, int> tiles = StageTileEtids(player, state, next);
    std::map<int, game::Grant> jackpots;
    for (int index = 0; index < component.stages_size(); ++index) {
        const game::PickPrizeStage& stage = component.stages(index);
        if (!stage.jackpot()) {
            continue;
        }
        std::vector<game::Grant> candidates;
        for (const game::LootTableRoll& roll : stage.loot().rolls()) {
            for (const game::LootTableOutcome& outcome : roll.outcomes()) {
                for (const game::Grant& grant : outcome.grants()) {
                    if (grant.meta_data() == JackpotMark) {
                        candidates.push_back(grant);
                    }
                }
            }
        }
        if (const auto tile = tiles.find(index); stage.tile_chance() >= 1 && tile != tiles.end()) {
            candidates.push_back(TileStyleGrant(tile->second, 0));
        }
        if (candidates.empty()) {
            continue;
        }
        game::Grant chosen = candidates[static_cast<std::size_t>(random.Next(static_cast<int>(candidates.size())))];
        if (chosen.grant_type() == game::TileSetCurrencyGrant) {
            LootTableResult resolved;
            // Only a game with a tile collection shows its currencies. The set and the amount come from a generator of
            // the run and the stage, apart from the candidates' draws, so that the board, its dialogs and the reveal
            // show one prize, and the peek moves none of the player's own streams.
            if (ServiceLocator::CollectionLevelManager) {
                Random chooser(WrappingAdd(WrappingMultiply(RunSeed(state, next), 31), index + 1));
                TileGrants::ProcessTileSetCurrencyGrant(player, chosen, now, &resolved, nullptr,
                                                        GrantContext(GrantContextType::PickPrize), &chooser);
            }
            if (resolved.ResourceGrants.empty()) {
                continue;
            }
            chosen = resolved.ResourceGrants.front();
        }
        jackpots[index] = std::move(chosen);
    }
    return jackpots;
}

std::map<int, game::Grant> PickPrizeManager::GetJackpotPeekRewards(bool next) const {
    return JackpotPeekRewards(ActivePlayer(), GetState(), next, GameTime::Now());
}

bool PickPrizeManager::HasSeenLanding() const {
    return ActivePlayer().GetFlag(LandingFlagKey, -1) == static_cast<int32_t>(GetState().id());
}

void PickPrizeManager::SetLandingSeen() const {
    WrapErrors(Enqueue(
        SetFlagCommand::Create({.FlagName = LandingFlagKey, .FlagValue = static_cast<int32_t>(GetState().id())})));
}

Task<> PickPrizeManager::BeginPlay(std::string source) {
    if (!ServiceLocator::PickPrizePresenter) {
        Log.Warn("No view to show pick-a-prize");
        co_return;
    }
    if (GetState().cooldown() || !HasSeenLanding()) {
        if (!co_await ServiceLocator::PickPrizePresenter->DisplayLanding()) {
            co_return;
        }
    }
    Stats::Count(StatsAction::pap_view_ui, {{StatsProp::source, source}});
    co_await ServiceLocator::PickPrizePresenter->ShowBoard();
}

Task<PickPrizeReveal> PickPrizeManager::PickNextReward() {
    const game::PickPrizeState before = GetState();
    if (before.lost() || before.cooldown()) {
        // The command refuses these: a lost run is retried first, a finished one is played again first.
        Log.Warn("Pick-a-prize run {} takes no pick while {}", before.id(), before.lost() ? "lost" : "cooling down");
        co_return PickPrizeReveal{};
    }
    const int index = before.stage();
    const game::PickPrizeStage* const found = StageAt(index);
    if (!found) {
        // A run that has won every stage has nothing left to pick; the board closes such a run instead.
        Log.Error("Pick-a-prize has no stage {}", index);
        co_return PickPrizeReveal{};
    }
    // The pick turns the stage's other cards over too, so that what they draw goes on with the saved player. It is
    // saved as it is drawn: the cards are face up from now on, and a crash a moment later must neither take back the
    // prize nor the loss that they show and have the stage drawn again.
    const game::PlayerCommandResult result =
        co_await EnqueueAndSave(PickPrizeCommand::Create({.Etid = Etid, .Stage = index}));
    PickPrizeReveal reveal;
    for (const game::PickPrizeCard& card : result.pick_prize_result().reveal()) {
        reveal.push_back(card.has_grant() ? std::optional(card.grant()) : std::nullopt);
    }
    co_return reveal;
}

PickPrizeReveal PickPrizeManager::RevealStage(Player& player, const game::PickPrizeState& run,
                                              const game::PickPrizeStage& stage, int index,
                                              std::optional<game::Grant> picked, DateTime now) {
    PickPrizeReveal reveal{picked};

    std::optional<game::Grant> jackpot;
    if (const auto jackpots = JackpotPeekRewards(player, run, false, now); jackpots.contains(index)) {
        const game::Grant& shown = jackpots.at(index);
        if (!picked || !IsSameAs(*picked, shown)) {
            jackpot = shown;
        }
    }
    const bool losingCard = picked && stage.max_lose_chance() > 0;
    const std::map<int, int> tiles = StageTileEtids(player, run, false);
    const auto tile = tiles.find(index);
    const bool tileCard = stage.tile_chance() > 0 && tile != tiles.end() &&
                          (!picked || picked->grant_type() != game::TileStyleGrant) &&
                          (!jackpot || jackpot->grant_type() != game::TileStyleGrant);

    std::vector<game::Grant> exclusions;
    if (picked) {
        AddExclusion(exclusions, *picked);
    }
    if (jackpot) {
        AddExclusion(exclusions, *jackpot);
    }
    const int fillers = stage.cards() - 1 - (losingCard ? 1 : 0) - (tileCard ? 1 : 0) - (jackpot ? 1 : 0);
    while (static_cast<int>(reveal.size()) < 1 + fillers) {
        const std::optional<game::Grant> filler =
            FirstGrantOf(player.Loot().Process(stage.loot(), exclusions, 1, game::LootTableRollType::Uniform));
        if (!filler) {
            Log.Warn("Stage {} of pick-a-prize has too few prizes for its {} cards", index, stage.cards());
            break;
        }
        reveal.push_back(filler);
        AddExclusion(exclusions, *filler);
    }

    const auto insert = [&](std::optional<game::Grant> card) {
        const int at = player.Random().RollInclusive(1, static_cast<int>(reveal.size()));
        reveal.insert(reveal.begin() + at, std::move(card));
    };
    if (jackpot) {
        insert(jackpot);
    }
    if (losingCard) {
        insert(std::nullopt);
    }
    if (tileCard) {
        insert(TileStyleGrant(tile->second, 1));
    }
    return reveal;
}

Task<bool> PickPrizeManager::Retry(int coinCost) {
    if (Component().retry_costs().empty()) {
        // Without a price the content would give retries away.
        Log.Error("Pick-a-prize has no retry costs, so no run can be continued");
        co_return false;
    }
    if (ActivePlayer().GetCoins(GameTime::Now()) < coinCost || !GetState().lost()) {
        co_return false;
    }
    // Saved as it is paid, before the board reports the payment: a crash a moment later neither gives the gems back
    // and has the stage lost again nor has it bought back and reported a second time.
    co_await EnqueueAndSave(PickPrizeRetryCommand::Create({.Etid = Etid, .CoinCost = coinCost}));
    co_return true;
}

Task<bool> PickPrizeManager::PlayAgain(int ticketCost) {
    if (Component().play_again_costs().empty()) {
        Log.Error("Pick-a-prize has no play-again costs, so no run can be bought early");
        co_return false;
    }
    if (ActivePlayer().GetResourceValue(KnownETs::ResourceEventTicket, GameTime::Now()) < ticketCost) {
        co_return false;
    }
    game::PlayerCommand playAgain = PickPrizePlayAgainCommand::Create({.Etid = Etid, .TicketCost = ticketCost});
    // A run given for nothing was paid by a video. Either way it is saved as it is paid, before the purchase is
    // reported, so that a crash a moment later neither takes the run back nor has it bought again.
    co_await (ticketCost == 0 ? SpawnRewardedVideo::Pay(std::move(playAgain)) : EnqueueAndSave(std::move(playAgain)));
    // Refused when the tickets no longer covered it: the left run is then still the stored one.
    const auto& stored = ActivePlayer().Record().pick_prize_states();
    const auto run = stored.find(Etid);
    co_return run != stored.end() && !run->second.cooldown();
}

Task<> PickPrizeManager::Exit() {
    const game::PickPrizeState state = GetState();
    if (state.cooldown()) {
        co_return; // left already, and paid then
    }
    StatsProperties properties{{StatsProp::level, state.stage()}, {StatsProp::result, state.lost() ? "lose" : "win"}};
    if (!state.lost()) {
        for (const game::Grant& reward : state.rewards()) {
            if (reward.grant_type() == game::TileStyleGrant) {
                properties[StatsProp::tile_name] = ET::GetName(reward.grant_subject_id());
                break;
            }
        }
    }
    // Reported once the exit is saved with what it paid: a crash a moment later neither takes the prizes back and
    // leaves the run to be left and reported again, nor reports a run that the save does not hold as left.
    co_await MarkThenReport(PickPrizeExitCommand::Create({.Etid = Etid}), [properties = std::move(properties)] {
        Stats::Count(StatsAction::pap_exit_game, properties);
    });
}

} // namespace glimmer
