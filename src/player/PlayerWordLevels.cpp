/*
 * Keeps the player's word stages and levels in the saved record, and works out the grant for bonus
 * words. Two maps index that record: one leads from a content stage id to a saved instance id, the
 * other from a level id to an instance id and a position in that stage's list of levels. They are
 * built from the record, and starting a stage or a level extends them. A lookup goes from template
 * id to content id, then through a map into the record. The maps hold ids and positions, so they
 * fit only the record they were built from.
 */
#include "player/Player.h"

#include "common/Containers.h"
#include "common/Text.h"
#include "common/Timestamps.h"
#include "content/EntityTemplateManager.h"
#include "engine/core/Logger.h"

namespace glimmer {
namespace {

constexpr Logger Log{"Player"};

// Takes null, so the result of a template lookup can be passed in unchecked. No value means that
// the template is missing or is not a stage.
std::optional<int> StageIdOf(const game::EntityTemplate* stage) {
    if (!stage || !stage->components().has_word_stage()) {
        return std::nullopt;
    }
    return stage->components().word_stage().stage_id();
}

std::optional<int> LevelIdOf(const game::EntityTemplate* level) {
    if (!level || !level->components().has_word_level_reference()) {
        return std::nullopt;
    }
    return level->components().word_level_reference().level_id();
}

// What a first attempt and a restart have in common. Both flags start out true on each attempt.
// The date of the first attempt and has_ever_been_completed are left alone.
void BeginAttempt(const game::EntityTemplate& level, DateTime now, game::WordLevelPersistentState& state) {
    state.set_level_entity_template_id(level.entity_template_id());
    state.set_level_state(game::WordLevelState_InProgress);
    *state.mutable_last_attempted_on() = ToTimestamp(now);
    state.set_is_flawless(true);
    state.set_is_sublime(true);
}

// A level pays for its bonus words only until it has been completed once, so the grant has to be
// taken before has_ever_been_completed is set.
bool HasBonusWordsToReward(const game::WordLevelPersistentState& state) {
    return !state.has_ever_been_completed() && !state.current_bonus_words_found().empty();
}

// With a start time still at 0 this is the whole Unix time, so a period of any ordinary length
// counts as over.
double SecondsIntoBonusPeriod(const game::Player& record, DateTime now) {
    return ToUnixTime(now) - record.bonus_word_start_time();
}

// WordsRewarded can be lower than the number of words looked at, since words without a grant are
// not counted. Grant stays empty when no word gave one.
struct BonusWordReward {
    std::optional<game::Grant> Grant;
    int WordsRewarded = 0;
};

/// One grant for the first `count` bonus words, of the kind that the first rewarded word gives.
BonusWordReward CombineBonusWordGrants(const game::GlobalTuningComponent& tuning,
                                       const game::WordLevelPersistentState& state, int count) {
    BonusWordReward reward;
    // A count of 0 or less gives an empty reward. The count must not exceed the number of words
    // found, because it is used to index them.
    for (int i = 0; i < count; ++i) {
        const auto* entry = Player::GetWordGrant(tuning.bonus_word_grants(), state.current_bonus_words_found(i));
        // A skipped word still takes up one of the `count` places: with a count of 3 and a second
        // word too short for any entry, two words are rewarded and a fourth is not tried.
        if (!entry || entry->grants().empty()) {
            continue;
        }
        const game::Grant& grant = entry->grants(0);
        if (!reward.Grant) {
            reward.Grant.emplace();
            reward.Grant->set_grant_type(grant.grant_type());
            reward.Grant->set_grant_subject_id(grant.grant_subject_id());
        }
        // A new grant's amount is 0, so the sum starts from there: words worth 5 and 10 give one
        // grant of 15.
        reward.Grant->set_grant_amount(reward.Grant->grant_amount() + grant.grant_amount());
        ++reward.WordsRewarded;
    }
    return reward;
}

} // namespace

void Player::BuildLevelAndStageMaps() {
    _stageMap.clear();
    _levelMap.clear();
    // What the content no longer has stays in the record, in case a later pack brings it back.
    for (const std::int64_t instanceId : SortedKeys(_record.level_progression_state())) {
        const game::EntityInstance& stage = ValueAt(_record.level_progression_state(), instanceId);
        const std::optional<int> stageId = StageIdOf(GetEntityTemplateById(stage.entity_template_id()));
        if (!stageId || !stage.persistent_data().has_word_stage()) {
            Log.Warn("Skipping the saved stage {}, which is not a stage in this content", stage.entity_template_id());
            continue;
        }
        // If two saved instances have the same stage id, the one visited later wins. Going through
        // sorted keys keeps that choice the same each time, which a protobuf map's own order would
        // not.
        _stageMap[*stageId] = instanceId;
        IndexLevels(instanceId, stage.persistent_data().word_stage());
    }
}

// The stored index is the position in the saved list, so an unknown level leaves a gap instead of
// shifting the rest: with levels 0 to 2 and an unknown one at 1, positions 0 and 2 are indexed.
void Player::IndexLevels(std::int64_t instanceId, const game::WordStagePersistentState& stage) {
    for (int index = 0; index < stage.levels_size(); ++index) {
        const int etid = stage.levels(index).level_entity_template_id();
        if (const std::optional<int> levelId = LevelIdOf(GetEntityTemplateById(etid))) {
            _levelMap[*levelId] = {instanceId, index};
        } else {
            Log.Warn("Skipping the saved level {}, which is not a level in this content", etid);
        }
    }
}

// The template must be a stage, or value() throws. The record and the map are changed together, so
// the new stage can be looked up at once.
game::EntityInstance& Player::StartStage(const game::EntityTemplate& stage) {
    const int stageId = StageIdOf(&stage).value();
    game::EntityInstance instance = CreateEntityInstance(stage.entity_template_id());
    // Read before the instance is moved into the record below.
    const std::int64_t instanceId = instance.instance_id();
    _stageMap[stageId] = instanceId;
    return (*_record.mutable_level_progression_state())[instanceId] = std::move(instance);
}

// The stage must be the instance held in the record, not a copy, because later lookups go through
// its instance id into the record.
game::WordLevelPersistentState& Player::StartLevel(const game::EntityTemplate& level, game::EntityInstance& stage,
                                                   DateTime now) {
    const int levelId = LevelIdOf(&level).value();
    auto& levels = *stage.mutable_persistent_data()->mutable_word_stage()->mutable_levels();
    // The size before Add is the index that the new level gets: with three levels present it is 3.
    _levelMap[levelId] = {stage.instance_id(), levels.size()};
    game::WordLevelPersistentState& state = *levels.Add();
    *state.mutable_first_attempted_on() = ToTimestamp(now);
    BeginAttempt(level, now, state);
    return state;
}

// Reuses the saved entry, so its place in _levelMap stays right. Everything that belongs to the
// current attempt is cleared, while has_ever_been_completed survives, and so a replay of a
// finished level pays no bonus words.
void Player::RestartLevel(const game::EntityTemplate& level, DateTime now, game::WordLevelPersistentState& state) {
    BeginAttempt(level, now, state);
    state.clear_current_words_found();
    state.clear_current_bonus_words_found();
    state.clear_unlocked_hints();
    state.clear_revealed_letters();
    state.clear_level_hash();
    state.clear_has_done_initial_loi_placement();
    state.clear_letter_of_interest();
    state.clear_points_accumulated();
    state.clear_has_used_coin_spray();
}

bool Player::IsStageCompleted(int etid) const {
    const game::EntityInstance* stage = GetStageState(etid);
    return stage && stage->persistent_data().word_stage().is_completed();
}

// Stays true while a finished level is being replayed. A level that was never started counts as
// not completed.
bool Player::IsLevelCompleted(int etid) const {
    if (!LevelIdOf(GetEntityTemplateById(etid))) {
        Log.Error("{} was not a level", Templates().GetEntityTemplateName(etid));
        return false;
    }
    const game::WordLevelPersistentState* level = GetLevelState(etid);
    return level && level->has_ever_been_completed();
}

// Null has two meanings: the template is not a stage, which is logged, or the player has not
// started that stage, which is not.
const game::EntityInstance* Player::GetStageState(int etid) const {
    const std::optional<int> stageId = StageIdOf(GetEntityTemplateById(etid));
    if (!stageId) {
        Log.Error("{} was not a stage", etid);
        return nullptr;
    }
    const std::int64_t* instanceId = FindOrNull(_stageMap, *stageId);
    return instanceId ? FindOrNull(_record.level_progression_state(), *instanceId) : nullptr;
}

// Finds the stage through the const overload, then again in the mutable map. This relies on an
// instance's own id being its key in the map, as StartStage stores it.
game::EntityInstance* Player::GetStageState(int etid) {
    const game::EntityInstance* stage = std::as_const(*this).GetStageState(etid);
    return stage ? FindOrNull(*_record.mutable_level_progression_state(), stage->instance_id()) : nullptr;
}

const Player::LevelLocation* Player::LocateLevel(int etid) const {
    const std::optional<int> levelId = LevelIdOf(GetEntityTemplateById(etid));
    if (!levelId) {
        Log.Error("{} was not a level", etid);
        return nullptr;
    }
    return FindOrNull(_levelMap, *levelId);
}

const game::WordLevelPersistentState* Player::GetLevelState(int etid) const {
    const LevelLocation* location = LocateLevel(etid);
    if (!location) {
        return nullptr;
    }
    // A location is taken to match the record. Removing a stage or reordering its levels would
    // therefore call for the maps to be rebuilt.
    const game::EntityInstance& stage = ValueAt(_record.level_progression_state(), location->InstanceId);
    return &At(stage.persistent_data().word_stage().levels(), location->Index);
}

game::WordLevelPersistentState* Player::GetLevelState(int etid) {
    const LevelLocation* location = LocateLevel(etid);
    if (!location) {
        return nullptr;
    }
    game::EntityInstance& stage = ValueAt(*_record.mutable_level_progression_state(), location->InstanceId);
    return &At(*stage.mutable_persistent_data()->mutable_word_stage()->mutable_levels(), location->Index);
}

// Picks the entry with the greatest word_length that the word reaches, whatever the order of the
// entries. With entries for 3, 5 and 7, a word of 6 gets the one for 5, and a word of 2 gets null.
// Of equal entries the first wins. The result points into wordGrants and lives no longer than it.
const game::WordGrant* Player::GetWordGrant(const google::protobuf::RepeatedPtrField<game::WordGrant>& wordGrants,
                                            std::string_view word) {
    const int length = Utf16Length(word);
    const game::WordGrant* best = nullptr;
    for (const game::WordGrant& entry : wordGrants) {
        if (entry.word_length() <= length && (!best || entry.word_length() > best->word_length())) {
            best = &entry;
        }
    }
    return best;
}

// Counts the rewarded words against the period's limit, so each call uses up allowance. Use
// PeekBonusWordGrant to look without paying.
std::optional<game::Grant> Player::GetBonusWordGrant(const game::WordLevelPersistentState& state, DateTime now) {
    if (!HasBonusWordsToReward(state)) {
        return std::nullopt;
    }
    const game::GlobalTuningComponent& tuning = Tuning();
    if (SecondsIntoBonusPeriod(_record, now) > tuning.bonus_word_time_period()) {
        // A new period starts at the moment of this grant, not at a fixed hour.
        _record.set_bonus_word_start_time(WrapToInt(ToUnixSeconds(now)));
        _record.set_bonus_word_count(0);
    }
    const int remaining = tuning.bonus_word_global_limit() - _record.bonus_word_count();
    // With 8 words found, a level limit of 5 and 28 of 30 already used in the period, remaining is
    // 2 and so is the count. A negative remainder rewards nothing.
    const int count = std::min({state.current_bonus_words_found_size(), tuning.bonus_word_level_limit(), remaining});
    BonusWordReward reward = CombineBonusWordGrants(tuning, state, count);
    _record.set_bonus_word_count(_record.bonus_word_count() + reward.WordsRewarded);
    // The move is needed because a member of a local object, unlike the local itself, is not moved
    // implicitly on return.
    return std::move(reward.Grant);
}

Player::BonusWordGrantResult Player::PeekBonusWordGrant(const game::WordLevelPersistentState& state,
                                                        DateTime now) const {
    if (!HasBonusWordsToReward(state)) {
        return {};
    }
    const game::GlobalTuningComponent& tuning = Tuning();
    // The same boundary as GetBonusWordGrant: the period runs until more than its length has passed, so a peek at
    // its last second promises no more than the grant will pay.
    const bool periodRuns = SecondsIntoBonusPeriod(_record, now) <= tuning.bonus_word_time_period();
    // Once the period is over the whole limit is open again, as it would be after the reset in
    // GetBonusWordGrant, but the record is not touched.
    const int remaining = tuning.bonus_word_global_limit() - (periodRuns ? _record.bonus_word_count() : 0);
    const int found = state.current_bonus_words_found_size();
    // Kept apart from the period's remainder so that the two caps can be told apart below. With 7
    // found, a level limit of 5 and 3 remaining, count is 5, the grant covers 3 words, and both
    // Exceeded flags are set while both At flags are not.
    const int count = std::min(found, tuning.bonus_word_level_limit());
    return {
        .Grant = CombineBonusWordGrants(tuning, state, std::min(count, remaining)).Grant,
        .AtLevelCap = found == tuning.bonus_word_level_limit(),
        .ExceededLevelCap = found > tuning.bonus_word_level_limit(),
        .AtDailyCap = count == remaining,
        .ExceededDailyCap = count > remaining,
    };
}

} // namespace glimmer
