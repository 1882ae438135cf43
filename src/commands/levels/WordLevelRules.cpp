/*
 * Applies the word level commands to the player's record, from starting a level to claiming its
 * stage's reward. A level's state is created by the begin command; the layout command then resets
 * its play, and submitted words and revealed letters add to it until completion reads it to pay
 * for the words and perhaps complete the stage. The commands share that state, so each checks that
 * it exists before working on it. Refusals come either as a returned `Fail` or through `Refuse`,
 * which the helpers use to end the whole command from within.
 */
#include "commands/Command.h"

#include "base/GameConstants.h"
#include "base/ServiceLocator.h"
#include "commands/economy/GrantManager.h"
#include "common/Containers.h"
#include "common/Timestamps.h"
#include "content/levels/ILevelDataManager.h"
#include "content/requirements/RequirementManager.h"
#include "events/ModelEvents.h"
#include "player/CoinLetters.h"

namespace glimmer {
namespace {

constexpr Logger Log{"WordLevelCommands"};
constexpr char NotStartedError[] = "Level was not marked started";
constexpr char CompletedError[] = "Level was already completed";

using LevelState = game::WordLevelPersistentState;
using Coins = google::protobuf::RepeatedPtrField<game::CoinLetter>;

// The refusals that several commands share. Each refuses in its own words.

void RequireLevel(const Player& player, int etid) {
    // `level` is dereferenced right after the null check, so this and the other helpers count on
    // `Refuse` not returning.
    const game::EntityTemplate* const level = player.GetEntityTemplateById(etid);
    if (!level) {
        Refuse("Couldn't find level entity template {}", etid);
    }
    if (!level->components().has_word_level_reference()) {
        Refuse("{} was not a level", etid);
    }
}

// Answers the state in the player's record itself, so writes through the reference change the
// player. A completed level has a state as well and passes; a caller that minds must check
// `completed()`.
LevelState& RequireStartedLevel(Player& player, int etid) {
    LevelState* const state = player.GetLevelState(etid);
    if (!state) {
        Refuse("Failed to find level state for level {}", etid);
    }
    const game::EntityTemplate* const level = player.GetEntityTemplateById(etid);
    if (!level) {
        Refuse("Failed to find level et for level {}", etid);
    }
    if (!level->components().has_word_level_reference()) {
        Refuse("Provided et wasn't a word level {}", etid);
    }
    return *state;
}

// Beginning

void RequireStageCanStart(const Player& player, const game::EntityTemplate& stage, DateTime now) {
    // Called only for a stage that has no state yet. It changes nothing; the stage itself is
    // started later, once the level has passed its checks too.
    Log.Info("Stage was null, seeing if we can start it");
    const game::WordStageComponent& config = stage.components().word_stage();
    // Stage ids 0 and 1 count as the first stage and need no predecessor. From 2 on, the previous
    // stage must be completed, but only in a release build; the unlock requirements below hold in
    // every build and for every stage.
    if (config.stage_id() < 2) {
        Log.Info("First stage, so we can start");
    } else if (GameConstants::IsReleaseBuild() &&
               !player.IsStageCompleted(stage.components().derived().prev_stage_id())) {
        Refuse("Couldn't start stage since previous stage was not completed");
    }
    if (!RequirementManager::CheckUnlock(config, player, now)) {
        Refuse("Couldn't start stage since it wasn't unlocked");
    }
}

// A level is reached when its stage lists it, the stage is started or can start, and the levels
// before it in the list are completed.
void RequireLevelIsReached(const Player& player, int levelEtid, int stageEtid, DateTime now) {
    Log.Info("Checking to see if stage {} has been started", stageEtid);
    const game::EntityTemplate* const stage = player.GetEntityTemplateById(stageEtid);
    if (!stage) {
        Refuse("Couldn't find stage entity template {}", stageEtid);
    }
    if (!stage->components().has_word_stage()) {
        Refuse("{} was not a stage", stageEtid);
    }
    const auto& levels = stage->components().word_stage().word_levels();
    // The order of `word_levels` is the order of play, so this position decides which levels must
    // come first.
    const auto position = std::ranges::find(levels, levelEtid);
    if (position == levels.end()) {
        Refuse("{} didn't have {} as a stage", stageEtid, levelEtid);
    }
    if (!player.GetStageState(stageEtid)) {
        RequireStageCanStart(player, *stage, now);
    }
    // Searches only the levels before this one. For levels 11, 12, 13 and a request for 13, it
    // looks at 11 and 12; if 12 is open, the refusal names 12. When none is open the search ends
    // at `position`, and so it does for the first level, whose range is empty.
    const auto open =
        std::find_if(levels.begin(), position, [&player](int earlier) { return !player.IsLevelCompleted(earlier); });
    if (open != position) {
        Refuse("Couldn't start level since previous level was not marked completed {}", *open);
    }
}

/// A started stage keeps its levels in its record; one that has lost it is not played on.
void RequireStageRecord(const game::EntityInstance& stage) {
    if (!stage.has_persistent_data()) {
        Refuse("Stage pdata was null");
    }
    if (!stage.persistent_data().has_word_stage()) {
        Refuse("Stage stage.PersistentData.WordStage was null");
    }
}

// The state decides the path: none starts the level, an unfinished one resumes, a completed one
// restarts. Resuming returns before the stage and order checks, so a level under way stays
// playable even if those would now refuse it.
CommandResult Execute(const game::BeginLevelCommand& command, CommandContext& context) {
    Player& player = context.Player;
    const int etid = command.entity_template_id();
    Log.Info("Executing begin level command {}", etid);
    RequireLevel(player, etid);
    LevelState* const state = player.GetLevelState(etid);
    if (state && !state->completed()) {
        Log.Info("Level {} was already started, resuming", etid);
        return Ok();
    }
    // A completed level can be replayed only as part of the progression; other types end here.
    if (state && command.level_type() != game::ProgressionLevelType) {
        return Fail(CompletedError);
    }
    Log.Info("Level {} had not been started, attempting to begin", etid);
    const game::EntityTemplate& level = player.RequireEntityTemplate(etid);
    const int stageEtid = level.components().derived().word_level_stage_parent();
    RequireLevelIsReached(player, etid, stageEtid, context.CommandTime);

    // Null here means the stage has not been started, which the check above allows if it can
    // start. A stage that exists must have its record, whether the level is restarted or started.
    game::EntityInstance* const stage = player.GetStageState(stageEtid);
    if (stage) {
        RequireStageRecord(*stage);
    }
    if (state) {
        Log.Info("Restarting level");
        // Only the current completion is undone here. `has_ever_been_completed` is left alone, and
        // it is what keeps a replay from being paid or having its words counted again.
        state->set_completed(false);
        Player::RestartLevel(level, context.CommandTime, *state);
        return Ok();
    }
    // The stage is started only now, after every refusal above, so a refused level leaves no
    // started stage behind. The template is required rather than tested, since the checks above
    // have already found it.
    player.StartLevel(level, stage ? *stage : player.StartStage(player.RequireEntityTemplate(stageEtid)),
                      context.CommandTime);
    // Set for a first start only; resuming and restarting return earlier.
    player.Record().set_last_level_attempted(etid);
    return Ok();
}

// Clears what belongs to one play of the level. The completion flags, the seen layouts and the
// free reveal count are not touched, so they carry over to the next layout.
void ResetPlay(LevelState& state) {
    state.clear_revealed_letters();
    state.clear_shuffle_state();
    state.clear_unlocked_hints();
    state.clear_current_words_found();
    state.clear_current_bonus_words_found();
    state.clear_has_done_initial_loi_placement();
    state.clear_letter_of_interest();
    state.clear_points_accumulated();
    state.clear_has_used_coin_spray();
}

// Resets the play, stores the new layout, and for a completed level fills in the answers as found
// words.
CommandResult Execute(const game::UpdateLevelLayoutCommand& command, CommandContext& context) {
    const int etid = command.entity_template_id();
    RequireLevel(context.Player, etid);
    LevelState* const state = context.Player.GetLevelState(etid);
    if (!state) {
        return Fail(NotStartedError);
    }
    // Loaded before anything is reset: if the level's data can't be had, the command fails with
    // the old play still intact. An absent `LevelData` service counts as missing data.
    std::optional<game::WordLevelComponent> solved;
    if (state->completed()) {
        const std::string& id =
            context.Player.RequireEntityTemplate(etid).components().word_level_reference().referenced_level_id();
        solved = ServiceLocator::LevelData ? ServiceLocator::LevelData->LoadLevelImmediate(id) : std::nullopt;
        if (!solved) {
            return Fail("Couldn't load the data of level {}", etid);
        }
    }

    ResetPlay(*state);
    state->set_level_hash(command.level_hash());
    state->set_layout_hash(command.layout_hash());
    // Each layout hash is listed once, however often the player returns to it.
    if (!Contains(state->seen_layouts(), command.layout_hash())) {
        state->add_seen_layouts(command.layout_hash());
    }
    *state->mutable_coin_layout() = command.coin_layout();
    // Must follow `ResetPlay`, which clears the found words. An unfinished level skips this and
    // starts with none.
    if (solved) {
        *state->mutable_current_words_found() = solved->answers();
    }
    return Ok();
}

// Playing

template <class Letters, class Letter>
auto FindAtPlaceOf(const Letters& letters, const Letter& place) {
    // Two letters match when word and index are equal; nothing else in them is compared, so a coin
    // and a revealed letter can be looked up by the same rule. The answer is an iterator into
    // `letters`, or its end when nothing lies there.
    return std::ranges::find_if(letters, [&place](const auto& letter) {
        return letter.word() == place.word() && letter.index() == place.index();
    });
}

/// Pays for all of the claimed coins, or refuses and pays for none. One that is claimed twice is missing the second
/// time. A coin is paid as the layout holds it, whatever kind the claim names.
void RedeemCoins(LevelState& state, const Coins& claimed, CommandContext& context) {
    // The claims are taken from a copy. A refusal halfway leaves the real layout as it was, and no
    // coin has been paid yet.
    Coins left = state.coin_layout();
    std::vector<game::CoinLetter> taken;
    for (const game::CoinLetter& claim : claimed) {
        const auto coin = FindAtPlaceOf(left, claim);
        if (coin == left.cend()) {
            Refuse("Couldn't find a coin {} {}", claim.word(), claim.index());
        }
        if (const std::optional<std::string> refusal = WhyCoinCannotBeRedeemed(*coin)) {
            Refuse(*refusal);
        }
        // Copied before the erase, which invalidates the iterator. The erase is also what makes a
        // second claim of the same place fail: with one coin at index 3 of a word, the first claim
        // takes it and the next finds nothing.
        taken.push_back(*coin);
        left.erase(coin);
    }
    *state.mutable_coin_layout() = std::move(left);
    // Reached only when every claim has passed.
    for (const game::CoinLetter& coin : taken) {
        context.Player.RedeemCoin(coin, context.CommandTime);
    }
}

// Bonus words count in both totals: five main words and two bonus words add 7 to the first and 2
// to the second.
void CountWord(game::PlayerHistory& history, bool isBonus) {
    history.set_total_words_found(history.total_words_found() + 1);
    if (isBonus) {
        history.set_total_bonus_words_found(history.total_bonus_words_found() + 1);
    }
}

// The duplicate check and the coin redemption come before the word is recorded, so a word that is
// refused leaves no trace in the found words, the points or the history.
CommandResult Execute(const game::SubmitWordCommand& command, CommandContext& context) {
    Log.Info("Executing submit word command {}", command.word());
    LevelState& state = RequireStartedLevel(context.Player, command.level_id());
    const bool isBonus = command.is_bonus();
    // Main and bonus words are kept in separate lists, and a word is looked up only in the list it
    // would join.
    if (Contains(isBonus ? state.current_bonus_words_found() : state.current_words_found(), command.word())) {
        return Fail("Provided word was already discovered {}", command.word());
    }
    // A letter sent along with a main word is ignored.
    const bool revealsLetter = isBonus && command.has_revealed_letter();
    // For a bonus word without a letter the claimed coins are skipped without a refusal, and they
    // stay in the layout.
    if (!isBonus || revealsLetter) {
        RedeemCoins(state, command.coin_letters(), context);
    }

    if (revealsLetter) {
        state.set_free_reveal_count(state.free_reveal_count() + 1);
        *state.add_revealed_letters() = command.revealed_letter();
    }
    // The lifetime totals count words only until the level's first completion; a replay still
    // fills the lists below but adds nothing to the history.
    if (!state.has_ever_been_completed()) {
        CountWord(*context.Player.Record().mutable_player_history(), isBonus);
    }
    if (isBonus) {
        state.add_current_bonus_words_found(command.word());
    } else {
        // Only main words earn points; `num_poi_completed` of a bonus word is not read.
        state.set_points_accumulated(state.points_accumulated() + command.num_poi_completed());
        state.add_current_words_found(command.word());
    }
    return Ok();
}

// The checks, and the redemption that may still refuse, come before the first letter is recorded,
// so the letters, coins and location change together or not at all.
CommandResult Execute(const game::UpdateLOICommand& command, CommandContext& context) {
    const int etid = command.entity_template_id();
    Log.Info("Executing update loi command {}", etid);
    RequireLevel(context.Player, etid);
    LevelState* const state = context.Player.GetLevelState(etid);
    if (!state || state->completed()) {
        return state ? Fail(CompletedError) : Fail(NotStartedError);
    }
    if (!command.has_loi_location()) {
        return Fail("No letter of interest was given");
    }
    // One letter that is already revealed fails the whole command, including its new letters.
    const auto& revealed = state->revealed_letters();
    if (std::ranges::any_of(command.revealed_letters(), [&revealed](const auto& letter) {
            return FindAtPlaceOf(revealed, letter) != revealed.end();
        })) {
        return Fail("Letter was already revealed!");
    }
    RedeemCoins(*state, command.claimed_coins(), context);

    // The sequence numbers the letters within this command, from 0: three letters raise events
    // with 0, 1 and 2, in the order given.
    for (int sequence = 0; const game::RevealedLetter& letter : command.revealed_letters()) {
        *state->add_revealed_letters() = letter;
        LetterRevealedModelEvent::Raise(context.Player, letter.word(), letter.index(), sequence++, etid);
    }
    *state->mutable_letter_of_interest() = command.loi_location();
    state->set_has_done_initial_loi_placement(true);
    return Ok();
}

// No level is looked up, so any entity id is accepted.
CommandResult Execute(const game::ShuffleWordCommand& command, CommandContext& /*context*/) {
    Log.Info("Executing shuffle word command {}", command.level_entity_id());
    return Ok();
}

// Completing

void PayForWords(const LevelState& state, CommandContext& context) {
    // Bonus words are paid through one grant worked out from the whole state, main words one by
    // one. A main word without an entry in the tuning's `basic_word_grants` pays nothing.
    Player& player = context.Player;
    if (const auto bonus = player.GetBonusWordGrant(state, context.CommandTime)) {
        GrantManager::ProcessGrant(*bonus, player, context.CommandTime, nullptr, GrantContextType::BonusWord);
    }
    for (const std::string& word : state.current_words_found()) {
        if (const game::WordGrant* entry = Player::GetWordGrant(player.Tuning().basic_word_grants(), word)) {
            GrantManager::ProcessGrants(entry->grants(), player, context.CommandTime, GrantContextType::MainWord);
        }
    }
}

// Runs after the level has been marked completed, or the last level would still look open. A stage
// that is already completed returns early, so the total goes up once per stage. The caller has
// made sure that the stage has a state, which is dereferenced below without a test.
void CompleteStageIfDone(Player& player, int stageEtid, int levelEtid) {
    const auto& levels = player.RequireEntityTemplate(stageEtid).components().word_stage().word_levels();
    if (player.IsStageCompleted(stageEtid) ||
        !std::ranges::all_of(levels, [&player](int level) { return player.IsLevelCompleted(level); })) {
        return;
    }
    game::EntityInstancePersistenceSet& data = *player.GetStageState(stageEtid)->mutable_persistent_data();
    if (!data.has_word_stage()) {
        Refuse("Invalid stage state for level {}", levelEtid);
    }
    data.mutable_word_stage()->set_is_completed(true);
    game::PlayerHistory& history = *player.Record().mutable_player_history();
    history.set_total_stages_completed(history.total_stages_completed() + 1);
}

// `endsAttempt` keeps the totals from rising when an already completed level is completed again;
// after a restart the level is open, so its next completion counts.
void CountLevel(game::Player& record, int levelNumber, bool endsAttempt) {
    if (endsAttempt) {
        record.mutable_player_history()->set_total_levels_completed(record.player_history().total_levels_completed() +
                                                                    1);
        record.set_daily_levels_completed(record.daily_levels_completed() + 1);
    }
    // Only ever rises: with 40 reached, completing level 12 again leaves 40.
    record.set_highest_level_completed(std::max(record.highest_level_completed(), levelNumber));
    for (auto& [etid, pacing] : *record.mutable_forced_presentations()) {
        pacing.set_levels_since_last_forced_interstitial(pacing.levels_since_last_forced_interstitial() + 1);
    }
}

// The level and stage are looked up before the first write, so a missing one leaves the state
// unchanged. Completing a level again is not refused; the old flags decide what it is worth.
CommandResult Execute(const game::CompleteLevelCommand& command, CommandContext& context) {
    Player& player = context.Player;
    const int etid = command.level_id();
    Log.Info("Executing complete level  {}", etid);
    RequireStartedLevel(player, etid);
    const game::EntityTemplate& level = player.RequireEntityTemplate(etid);
    const int stageEtid = level.components().derived().word_level_stage_parent();
    if (!player.GetStageState(stageEtid)) {
        return Fail("Couldn't find stage for level {}", etid);
    }

    LevelState& state = *player.GetLevelState(etid);
    // A copy, not a reference: the lines below overwrite the very flags that decide whether this
    // completion counts and whether it pays.
    const LevelState before = state;
    *state.mutable_last_completed_on() = ToTimestamp(context.CommandTime);
    state.set_completed(true);
    state.set_level_state(game::WordLevelState_Completed);
    state.set_has_ever_been_completed(true);
    // The level number comes from the level reference and differs in kind from `etid`, the
    // template id used elsewhere here.
    CountLevel(player.Record(), level.components().word_level_reference().level_id(), !before.completed());
    // Pays once per level, for the words found in the play that completes it first.
    if (!before.has_ever_been_completed()) {
        PayForWords(before, context);
    }
    CompleteStageIfDone(player, stageEtid, etid);
    return Ok();
}

CommandResult Execute(const game::ClaimStageRewardCommand& command, CommandContext& context) {
    const int etid = command.stage_entity_template_id();
    const game::EntityTemplate* const stage = context.Player.GetEntityTemplateById(etid);
    if (!stage) {
        return Fail("Couldn't find entity template by id {}", etid);
    }
    if (!stage->components().has_word_stage()) {
        return Fail("Entity template wasn't a stage {}", etid);
    }
    // The reward list belongs to the stage's content, so the command can't name its own. Zero, the
    // value of an unset field, counts as no reward and fails before the claim is marked.
    const int rewardEtid = stage->components().word_stage().completion_reward_etid();
    if (rewardEtid <= 0) {
        return Fail("Stage had no rewards");
    }
    game::EntityInstance* const instance = context.Player.GetStageState(etid);
    if (!instance) {
        return Fail("Couldn't find persistent state");
    }
    if (!instance->persistent_data().has_word_stage()) {
        return Fail("Couldn't find stage state");
    }
    if (instance->persistent_data().word_stage().has_claimed_rewards()) {
        return Fail("duplicate reward claimed");
    }

    // Marked before the grants are processed, and it stays marked if they yield nothing; a later
    // claim then fails as a duplicate.
    instance->mutable_persistent_data()->mutable_word_stage()->set_has_claimed_rewards(true);
    const auto given = GrantManager::ProcessGrantList(rewardEtid, context.Player, context.CommandTime,
                                                      GrantContextType::ClaimStageReward);
    // Without a grant result the claim still succeeds, but the answer carries no list.
    if (!given) {
        return Ok();
    }
    game::ClaimStageRewardResult result;
    result.mutable_grants()->Add(given->FlattenedResourceGrants.begin(), given->FlattenedResourceGrants.end());
    return Ok(result);
}

GLIMMER_COMMAND(BeginLevelCommand);
GLIMMER_COMMAND(UpdateLevelLayoutCommand);
GLIMMER_COMMAND(SubmitWordCommand);
GLIMMER_COMMAND(UpdateLOICommand);
GLIMMER_COMMAND(ShuffleWordCommand);
GLIMMER_COMMAND(CompleteLevelCommand);
GLIMMER_COMMAND(ClaimStageRewardCommand);

} // namespace

} // namespace glimmer
