/*
 * Runs the pet commands: the Create functions pack arguments into a player command, and the
 * matching Execute later changes the pet's state in the player's record. The pet goes from egg to
 * hungry to flying and back to hungry, and a change of status is paired with a new timer counted
 * from the command's time. Score turns into food while the pet is hungry; feeding clears both and
 * starts the flight, and collecting the reward raises the bond level. That level picks the tuning
 * tier, which holds the food needed, the flight time, the rescue price and the rewards. Leaving is
 * not stored as a status here: it is derived from the stored state, the tuning and the time.
 */
#include "commands/pets/PetCommands.h"

#include "commands/Command.h"
#include "commands/economy/GrantManager.h"
#include "common/ExactMath.h"
#include "content/KnownETs.h"
#include "game/pets/PetRules.h"
#include "player/RandomManager.h"
#include "player/experiments/ExperimentNames.h"

namespace glimmer {
namespace {

constexpr Logger Log{"PetCommands"};
// Names the engagement value that holds the factor for the score needed per unit of food.
const std::string FoodScoresKey = "pet_food_scores";
// The variant of the pets experiment whose score per unit is multiplied by that factor; other
// variants keep the content's number.
constexpr int ExperimentVariantScaled = 2;
/// How soon the developers' "timer" lets the current stage end.
constexpr int DevTimerSeconds = 3;

// "Lola" stands twice, and so comes up twice as often.
constexpr std::array DefaultNames{
    "Emma",    "Beau",      "Lola",    "Clover",  "Tommy",    "Libby",    "Dixie",   "Coco",     "Minnie", "Buddy",
    "Fifi",    "Chip",      "Mitzy",   "Trixie",  "Kitty",    "Cooper",   "Charlie", "Ruby",     "Millie", "Daisy",
    "Max",     "Molly",     "Lola",    "Maggie",  "Rosie",    "Holly",    "Bonnie",  "Jessie",   "Scout",  "Penny",
    "Rudy",    "Ollie",     "Teddy",   "Chester", "Lucky",    "Sparky",   "Simba",   "Cookie",   "Buster", "Leia",
    "Ash",     "Thorin",    "Loki",    "Jarvis",  "Eevee",    "Thor",     "Sirius",  "Kirk",     "Bucky",  "Ronja",
    "Jinx",    "Boba",      "Frodo",   "Grogu",   "Harper",   "Stella",   "Ryder",   "Oakley",   "Oscar",  "Jax",
    "Denver",  "Titus",     "Forrest", "Cleo",    "Duke",     "Bruno",    "Blaze",   "Dash",     "Ranger", "Tina",
    "Blondie", "Roman",     "Odin",    "Frank",   "Major",    "Bruce",    "Rex",     "Nelson",   "Zeus",   "Linus",
    "Monty",   "Brutus",    "Tiger",   "Drago",   "Spike",    "Spud",     "George",  "Colin",    "Archie", "Winston",
    "Winnie",  "Amos",      "Bridget", "Alfred",  "Cordelia", "Edmund",   "Eunice",  "Angus",    "Alfie",  "Meryl",
    "Augie",   "Bertie",    "Duchess", "Gilda",   "Barnaby",  "Eric",     "Paul",    "Beatrice", "Harry",  "Agnes",
    "Ralph",   "Millicent", "Enid",    "Hilary",  "Rick",     "Gertrude", "Doc",     "Jill",     "Bob"};

/// From the player's stream of command rolls, so that every run of the command names the pet alike.
std::string DrawDefaultName(Player& player) {
    // The upper bound is the array's size, so the roll has to stay below it to be a valid index.
    // Each draw also moves the player's roll stream on.
    return DefaultNames[player.Random().RollExclusive(0, static_cast<int>(DefaultNames.size()))];
}

// Food and leftover score go together: score left behind would otherwise count towards food in the
// next stage.
void ClearFoodAndScore(game::PetState& state) {
    state.set_food_amount(0);
    state.set_score_total(0);
}

// Shared by the reset command and the developers' "set_egg". The hatch time is worked out while
// the record still holds the old pet. The score needed per unit of food is not touched, so it
// carries over to the new egg.
void Reset(CommandContext& context) {
    Player& player = context.Player;
    const int seconds = SecondsToHatch(player, context.CommandTime);
    game::PetState& state = MutablePetState(player);
    state.set_status(PetStatus::Egg);
    SetPetTimer(state, context.CommandTime, seconds);
    ClearFoodAndScore(state);
    state.set_bond_level(1);
    state.set_name(DrawDefaultName(player));
}

} // namespace

game::PlayerCommand PetResetCommand::Create() {
    return InEnvelope(game::PetResetCommand());
}

game::PlayerCommand PetHatchCommand::Create() {
    return InEnvelope(game::PetHatchCommand());
}

game::PlayerCommand SetPetNameCommand::Create(const Args& args) {
    game::SetPetNameCommand command;
    command.set_name(args.Name);
    return InEnvelope(std::move(command));
}

game::PlayerCommand PetScoredCommand::Create(const Args& args) {
    game::PetScoredCommand command;
    command.set_score(args.Score);
    return InEnvelope(std::move(command));
}

game::PlayerCommand PetSetScoreAmountRequiredCommand::Create(const Args& args) {
    game::PetSetScoreAmountRequiredCommand command;
    command.set_basescore(args.BaseScore);
    return InEnvelope(std::move(command));
}

game::PlayerCommand PetCollectFoodCommand::Create(const Args& args) {
    game::PetCollectFoodCommand command;
    command.set_amount(args.Amount);
    return InEnvelope(std::move(command));
}

game::PlayerCommand PetFeedCommand::Create(const Args& args) {
    game::PetFeedCommand command;
    command.set_is_rv(args.IsRv);
    return InEnvelope(std::move(command));
}

game::PlayerCommand PetCollectRewardCommand::Create() {
    return InEnvelope(game::PetCollectRewardCommand());
}

game::PlayerCommand PetDevActionCommand::Create(const Args& args) {
    game::PetDevActionCommand command;
    command.set_action(args.Action);
    return InEnvelope(std::move(command));
}

static CommandResult Execute(const game::PetResetCommand&, CommandContext& context) {
    Log.Info("Executing PetReset command.");
    Reset(context);
    return Ok();
}
GLIMMER_COMMAND(PetResetCommand);

// Name and bond level are kept. Food and score gathered before hatching are dropped, so the first
// feeding starts from zero.
static CommandResult Execute(const game::PetHatchCommand&, CommandContext& context) {
    Log.Info("Executing PetHatch command.");
    const int seconds = PetConfig(context.Player).time_to_feed();
    game::PetState& state = MutablePetState(context.Player);
    state.set_status(PetStatus::Hungry);
    SetPetTimer(state, context.CommandTime, seconds);
    ClearFoodAndScore(state);
    return Ok();
}
GLIMMER_COMMAND(PetHatchCommand);

static CommandResult Execute(const game::SetPetNameCommand& command, CommandContext& context) {
    Log.Info("Executing SetPetName command.");
    MutablePetState(context.Player).set_name(command.name());
    return Ok();
}
GLIMMER_COMMAND(SetPetNameCommand);

// Example with 50 score per unit, a need of 3, 1 food and 30 score left over: a score of 130 makes
// 160, which is 3 portions with 10 score left. Food would be 4 but stops at 3, so the answer is 2
// units given.
static CommandResult Execute(const game::PetScoredCommand& command, CommandContext& context) {
    Log.Info("Executing PetScored command.");
    const game::PetSystemComponent& config = PetConfig(context.Player);
    game::PetState& state = MutablePetState(context.Player);
    const int feedAmount = BondTuningFor(config, state.bond_level()).feed_amount();
    // The sum wraps instead of overflowing. A total below zero yields no portion, so the
    // conversion is then skipped.
    state.set_score_total(WrappingAdd(state.score_total(), command.score()));
    const int required = state.score_amount_required();
    const int before = state.food_amount();
    // Until a score per unit is set, score only adds up.
    const int portions =
        required >= 1 ? FloorToInt(static_cast<float>(state.score_total()) / static_cast<float>(required)) : 0;
    // Only whole portions are taken off; the rest stays in the total and counts towards the next
    // game.
    if (portions >= 1) {
        // Score beyond the cap is used up all the same.
        state.set_score_total(WrapToInt(int64_t{state.score_total()} - int64_t{portions} * required));
        // The cap is the larger of the tier's need and the food already there, because collected
        // food may exceed the need. With 7 food and a need of 5 the pet keeps its 7 instead of
        // dropping to 5. The 64-bit sum cannot overflow before the cap brings it back into range.
        state.set_food_amount(std::min<int64_t>(int64_t{before} + portions, std::max(before, feedAmount)));
    }
    game::PetScoredCommandResult result;
    // Reports the food really added, not the portions earned, so a pet that was already full
    // answers 0.
    result.set_food_given(std::max(0, state.food_amount() - before));
    return Ok(result);
}
GLIMMER_COMMAND(PetScoredCommand);

static CommandResult Execute(const game::PetSetScoreAmountRequiredCommand&, CommandContext& context) {
    Player& player = context.Player;
    // The content's value counts, whatever the sender passed.
    const int base = PetConfig(player).score_amount();
    // Stays the plain content value unless the player is in the scaled variant and a factor is
    // found.
    int required = base;
    if (player.GetExperimentVariant(ExperimentNames::FeaturePets) == ExperimentVariantScaled) {
        // Refreshed first, and read as refreshed: the stored value changes only in a later batch.
        const std::optional<float> factor =
            player.TryGetEngagementModValue(KnownETs::EngagementModPetFoodScores, FoodScoresKey, /*forceRefresh=*/true);
        // With a base of 40 and a factor of 1.5 the need becomes 60; without a factor it stays 40.
        // A result below 1 stops the conversion, and scoring then only adds up the total.
        required = factor ? RoundToInt(*factor * static_cast<float>(base)) : base;
    }
    MutablePetState(player).set_score_amount_required(required);
    return Ok();
}
GLIMMER_COMMAND(PetSetScoreAmountRequiredCommand);

static CommandResult Execute(const game::PetCollectFoodCommand& command, CommandContext& context) {
    Log.Info("Executing PetCollectFood command.");
    game::PetState& state = MutablePetState(context.Player);
    // Adds straight to the food and leaves the score alone. A negative amount takes food away, and
    // the sum wraps at the limits of int.
    state.set_food_amount(WrappingAdd(state.food_amount(), command.amount()));
    return Ok();
}
GLIMMER_COMMAND(PetCollectFoodCommand);

// Serves two cases, told apart by the derived status. A leaving pet is rescued and becomes hungry
// again with a fresh feeding timer, so it takes another feeding to send it flying. Any other pet
// takes off for the tier's time to reward. Food and score are cleared in both cases.
static CommandResult Execute(const game::PetFeedCommand& command, CommandContext& context) {
    Log.Info("Executing PetFeed command.");
    Player& player = context.Player;
    const game::PetSystemComponent& config = PetConfig(player);
    // A copy, not a reference, so the status and tier are judged on the pet as it was before the
    // wallet is touched.
    const game::PetState before = MutablePetState(player);
    const game::PetBondTuning& tier = BondTuningFor(config, before.bond_level());
    const bool isLeaving = DerivedPetStatus(before, config, context.CommandTime) == PetStatus::Leaving;
    // A price below zero in the content charges nothing, rather than paying the player.
    if (isLeaving && !command.is_rv() && tier.save_feed_resource_cost() > 0) {
        // The negative amount takes the coins away.
        player.GrantResource(KnownETs::Coins, -tier.save_feed_resource_cost(), context.CommandTime,
                             GrantContextType::Pet);
    }
    // The wallet may have re-entered the record.
    game::PetState& state = MutablePetState(player);
    // Relies on the decision made before the payment. Deriving the status again after the lines
    // below would see the new timer.
    state.set_status(isLeaving ? PetStatus::Hungry : PetStatus::Flying);
    SetPetTimer(state, context.CommandTime, isLeaving ? config.time_to_feed() : tier.time_to_reward());
    ClearFoodAndScore(state);
    return Ok();
}
GLIMMER_COMMAND(PetFeedCommand);

static CommandResult Execute(const game::PetCollectRewardCommand&, CommandContext& context) {
    Log.Info("Executing PetCollectReward command.");
    Player& player = context.Player;
    const game::PetSystemComponent& config = PetConfig(player);
    game::PetState& state = MutablePetState(player);
    // The finished flight pays by the tier of the bond level it began at.
    const game::PetBondTuning tier = BondTuningFor(config, state.bond_level());
    state.set_bond_level(state.bond_level() + 1);
    state.set_status(PetStatus::Hungry);
    SetPetTimer(state, context.CommandTime, config.time_to_feed());
    // All changes to the pet are written before the grants are processed, so the state reference
    // is no longer needed if paying them touches the record. Food is not cleared here, since
    // feeding did that at take-off; food collected during the flight stays for the next feeding.
    GrantResult result =
        GrantManager::ProcessGrants(tier.rewards(), player, context.CommandTime, GrantContextType::Pet);
    result.Flatten();
    std::vector<game::Grant> granted = std::move(result.FlattenedResourceGrants);
    // The answer lists the flattened resource grants first and the other grants after them.
    granted.insert(granted.end(), result.OtherGrants.begin(), result.OtherGrants.end());
    return OkWithGrants(granted);
}
GLIMMER_COMMAND(PetCollectRewardCommand);

static CommandResult Execute(const game::PetDevActionCommand& command, CommandContext& context) {
    Log.Info("Executing PetDevAction command.");
    Player& player = context.Player;
    const std::string& action = command.action();
    // Removes the pet's state altogether, where "set_egg" writes a new egg into it, and forgets
    // the tutorial flag as well.
    if (action == "reset") {
        player.Record().clear_pet_state();
        player.Record().mutable_flags()->erase(PetTutorialFlag);
        return Ok();
    }
    if (action == "set_egg") {
        Reset(context);
        return Ok();
    }
    const game::PetSystemComponent& config = PetConfig(player);
    game::PetState& state = MutablePetState(player);
    const game::PetBondTuning& tier = BondTuningFor(config, state.bond_level());
    const DateTime now = context.CommandTime;
    // Both actions store the hungry status and differ only in the timer; leaving shows up when the
    // status is derived.
    if (action == "set_hungry" || action == "set_leaving") {
        state.set_status(PetStatus::Hungry);
        // A leaving pet's timer ended a second ago.
        SetPetTimer(state, now, action == "set_hungry" ? config.time_to_feed() : 1 - config.time_to_feed());
        ClearFoodAndScore(state);
    } else if (action == "fill_food") {
        // Sets the food to exactly the tier's need, which also lowers a larger amount. Leftover
        // score stays.
        state.set_food_amount(tier.feed_amount());
    } else if (action == "set_flying") {
        state.set_status(PetStatus::Flying);
        SetPetTimer(state, now, tier.time_to_reward());
        ClearFoodAndScore(state);
    } else if (action == "timer") {
        // Moves only the timer; status, food and score stay as they are.
        SetPetTimer(state, now, DevTimerSeconds);
    }
    return Ok();
}
GLIMMER_COMMAND(PetDevActionCommand);

} // namespace glimmer
