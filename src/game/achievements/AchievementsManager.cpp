/*
 * Runs the player's achievements on top of the shared tier rules: it sorts the templates, scores
 * reported actions, and handles claims, notices and descriptions. `Init` has to come first, as it
 * fills the lists that the rest reads. Updates then bring the manager to readiness, and until that
 * point `TryScore` and claims return empty. A reported action passes through `TryScore` to the
 * active achievements, whose score requirements decide both whether it counts and by how much.
 * Player state is read afresh at each call and changed through commands, apart from one flag
 * written directly to a player passed in.
 */
#include "game/achievements/AchievementsManager.h"

#include "base/Feature.h"
#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/analytics/Attribution.h"
#include "base/analytics/Stats.h"
#include "base/localization/Loc.h"
#include "commands/CommandResult.h"
#include "commands/account/FlagCommands.h"
#include "commands/achievements/AchievementCommands.h"
#include "common/Containers.h"
#include "common/Culture.h"
#include "common/Timestamps.h"
#include "content/EntityTemplate.h"
#include "content/EntityTemplateManager.h"
#include "content/KnownETs.h"
#include "content/requirements/RequirementManager.h"
#include "engine/core/Logger.h"
#include "engine/core/ScopeGuard.h"
#include "game/achievements/AchievementTiers.h"
#include "meta/seasonal/SeasonalAchievementsManager.h"
#include "player/Player.h"
#include "player/experiments/ExperimentManager.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "services/social/leagues/LeagueManager.h"
#include "simulation/Enqueue.h"
#include "simulation/ISimulationManager.h"

#include <algorithm>

namespace glimmer {
namespace {

constexpr Logger Log{"AchievementsManager"};

namespace Tiers = AchievementTiers;

const game::AchievementComponent& ComponentOf(const game::EntityTemplate& et) {
    return Tiers::ComponentOf(et);
}

// Dereferences without a test, so callers need a loaded player. The update and the day turn test
// for one before they get here.
Player& ActivePlayer() {
    return *GameState::Player;
}

const game::AchievementState& StateOf(const game::EntityTemplate& et) {
    return Tiers::StateOrDefault(ActivePlayer(), et.entity_template_id());
}

std::string NameOf(const game::EntityTemplate& et) {
    return ActivePlayer().Templates().GetEntityTemplateName(et.entity_template_id());
}

// Reads the clock at each call, so the same list can pass now and fail a moment later.
bool PassesNow(const RequirementList& requirements) {
    return RequirementManager::CheckRequirements(requirements, ActivePlayer(), GameTime::Now());
}

// Null when the value holds another type, so the caller's null test is also its type check.
const int* IntOf(const AchievementScoreValue& value) {
    return std::get_if<int>(&value.Value);
}

const std::string* TextOf(const AchievementScoreValue& value) {
    return std::get_if<std::string>(&value.Value);
}

// The result points into the given text and must not outlive it. For " ab " the first kept index
// is 1 and the last 2, so the length is 2 - 1 + 1 = 2.
std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view Space = " \t\r\n\f\v";
    const auto first = text.find_first_not_of(Space);
    // Blank text has to leave here, since `substr` throws when it starts at npos.
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(Space) - first + 1);
}

/// Where a league division stands in the league's order; 0 for one that it does not know.
int LeagueTierIndex(const std::string& division) {
    const SocialManager* social = ServiceLocator::Social.Get();
    const LeagueManager* leagues = social ? social->Leagues().Get() : nullptr;
    return leagues ? leagues->GetLeagueTierIndex(division) : 0;
}

} // namespace

// --- The group view

const game::AchievementGroupComponent& AchievementGroup::Component() const {
    // A group whose template was not found reads as an empty component, so it has no requirements
    // that could fail.
    return _groupEt ? _groupEt->components().achievement_group() : game::AchievementGroupComponent::default_instance();
}

const game::AchievementGroupState* AchievementGroup::State() const {
    if (!GameState::Player) {
        return nullptr;
    }
    return FindOrNull(GameState::Player->Record().achievement_group_states(), _etid);
}

// The single id goes first, then the list: 5 with 7 and 9 gives 5, 7, 9. An id of 0 means that the
// single field is unused. Repeats are kept.
std::vector<int> AchievementGroup::ActiveAchievementEtids() const {
    std::vector<int> etids;
    if (const game::AchievementGroupState* state = State()) {
        if (state->active_achievement_etid() != 0) {
            etids.push_back(state->active_achievement_etid());
        }
        etids.insert(etids.end(), state->active_achievement_etids().begin(), state->active_achievement_etids().end());
    }
    return etids;
}

std::vector<const game::EntityTemplate*> AchievementGroup::ActiveAchievementEts() const {
    std::vector<const game::EntityTemplate*> ets;
    // The player is used below without a test. That holds because `State` is null without a
    // player, which leaves no ids to loop over.
    for (const int etid : ActiveAchievementEtids()) {
        // Ids without a template, or whose template is no achievement, are left out, so callers
        // may read the component straight away.
        if (const game::EntityTemplate* et = GameState::Player->GetEntityTemplateById(etid);
            et && et->components().has_achievement()) {
            ets.push_back(et);
        }
    }
    return ets;
}

// The first in the order of the ids, so the single field wins over the list when its template is
// usable.
const game::EntityTemplate* AchievementGroup::ActiveAchievementEt() const {
    const std::vector<const game::EntityTemplate*> ets = ActiveAchievementEts();
    return ets.empty() ? nullptr : ets.front();
}

bool AchievementScoreResult::ContainsPassingValueType(game::AchievementScoreRequirementType type) const {
    return std::ranges::any_of(PassingScoreValues,
                               [type](const AchievementScoreValue& value) { return value.Type == type; });
}

// --- Life cycle

void AchievementsManager::Init() {
    const Player& player = ActivePlayer();
    _allAchievementEts = player.Templates().GetEntityTemplatesByTag(game::EntityTag::Achievement);
    // Emptied first, so that a repeated call rebuilds the lists instead of adding to them.
    _achievementEts.clear();
    _achievementGroups.clear();
    for (const game::EntityTemplate* et : _allAchievementEts) {
        // Seasonal ones stay in the full list, so their state is still created and reset with the
        // rest. For scoring they come in through the seasonal manager, in
        // `GetAllActiveAchievements`.
        if (Tiers::IsSeasonal(*et)) {
            continue;
        }
        const int groupEtid = ComponentOf(*et).achievement_group_etid();
        if (groupEtid == 0) {
            _achievementEts.push_back(et);
            continue;
        }
        auto group = std::ranges::find(_achievementGroups, groupEtid, &AchievementGroup::Etid);
        if (group == _achievementGroups.end()) {
            _achievementGroups.emplace_back(groupEtid, player.GetEntityTemplateById(groupEtid));
            // Growing the vector can move its elements, so the iterator is taken again rather than
            // reused.
            group = _achievementGroups.end() - 1;
        }
        group->Add(et);
    }
    // Within a command a report only queues its scores, for the next batch.
    GameState::Player->TileCompletedByParts.Subscribe(this,
                                                      [this] { WrapErrors(TryScore(game::BuyTile, std::nullopt)); });
    UpdateManager::Instance().Register(this);
}

// Two separate facts: whether the day is new, and that somebody has said so. Readiness waits for
// the second even when the answer is no; the first is used up by `ScoreNewDayIfDue`.
void AchievementsManager::SetNewDay(bool isNewDay) {
    _isNewDay = isNewDay;
    _hasNewDayReported = true;
}

void AchievementsManager::Update() {
    // Avoids starting a coroutine while an earlier update is still suspended. `DoUpdate` repeats
    // the test because `OnRemoteConfigLoaded` calls it directly.
    if (!_isUpdating) {
        WrapErrors(DoUpdate());
    }
}

void AchievementsManager::OnRemoteConfigLoaded() {
    WrapErrors(DoUpdate());
}

Task<> AchievementsManager::OnDayTurned() {
    // Before readiness the start's own check is still to come, and it counts a new day that has been reported.
    if (_isReady && GameState::Player) {
        // Runs before the scoring so that a score left from an ended day is reset first, and the
        // new day's opening counts towards the fresh one.
        co_await CheckAchievements();
        co_await ScoreNewDayIfDue();
    }
}

bool AchievementsManager::IsReadyNow() const {
    // A social root whose start failed has no profiles.
    const Ref<ProfileManager> profiles = ServiceLocator::Social ? ServiceLocator::Social->Profiles() : nullptr;
    // The new-day report is part of readiness because `Ready` scores the day straight away and
    // must know by then whether it is new.
    return profiles && profiles->Me() && _hasNewDayReported;
}

// One pass: try to become ready, then refresh the groups. It does nothing while another pass runs
// or no player is loaded.
Task<> AchievementsManager::DoUpdate() {
    if (_isUpdating || !GameState::Player) {
        co_return;
    }
    // Released however the update ends, so that a failed one does not stop the next.
    const ScopeGuard updating = HoldFlag(_isUpdating);
    if (!_isReady) {
        const ExperimentManager* experiments = GameState::Player->Experiments();
        if (Feature::IsUnlocked(KnownETs::FeatureAchievements) && experiments && experiments->QuillfenConfigLoaded()) {
            // Set before `Ready` runs. `TryScore` returns empty while this is false, and the
            // new-day flag would already be used up, so the opening of the day would be lost.
            _isReady = IsReadyNow();
            if (_isReady) {
                co_await Ready();
            }
        }
    }
    // Tested again rather than joined with an else, so the groups are also refreshed in the very
    // pass that reached readiness.
    if (_isReady) {
        co_await RefreshGroups();
    }
}

Task<> AchievementsManager::Ready() {
    co_await CheckAchievements();
    co_await ScoreNewDayIfDue();
}

Task<> AchievementsManager::ScoreNewDayIfDue() {
    // The flag is cleared before the first await, so a second call made while the scoring is
    // suspended finds nothing left to do. A reported new day is thus scored once.
    if (!std::exchange(_isNewDay, false)) {
        co_return;
    }
    // The day is saved as opened as soon as it opens, so what its opening scores is saved at once too: a crash a
    // moment later would find the day opened and never count it.
    if (!(co_await TryScore(game::OpenAppNewDay, std::nullopt, 1)).empty() && ServiceLocator::SimulationManager) {
        // Reached when at least one achievement took the score; without one there is nothing to
        // save early.
        ServiceLocator::SimulationManager->ForceSave();
    }
}

Task<> AchievementsManager::CheckAchievements() {
    // Loops over a copy, because each command can suspend this coroutine, and a call of `Init` in
    // between would refill the member list and break the loop's iterators.
    for (const game::EntityTemplate* et : std::vector(_allAchievementEts)) {
        const int etid = et->entity_template_id();
        if (!Tiers::FindState(ActivePlayer(), etid)) {
            co_await Enqueue(CreateAchievementStateCommand::Create({.AchievementEtid = etid}));
        }
        // Fetched after the command above, so that a state it has just created is the one read.
        const game::AchievementState& state = GetAchievementState(etid);
        // A score of 0 needs no reset, which saves a command. The comparison is strict: at exactly
        // `reset_at` the score still stands.
        if (ComponentOf(*et).has_end_of_day() && state.score() > 0 && GameTime::Now() > ToDateTime(state.reset_at())) {
            co_await Enqueue(ResetAchievementScoreCommand::Create({.AchievementEtid = etid}));
        }
    }
}

// Null for an unknown group, or for one whose requirements fail when they are to be checked. The
// pointer leads into the member vector, so it is not to be kept across a call of `Init`.
const AchievementGroup* AchievementsManager::GetAchievementGroup(int achievementGroupEtid,
                                                                 bool checkRequirements) const {
    const auto group = std::ranges::find(_achievementGroups, achievementGroupEtid, &AchievementGroup::Etid);
    if (group == _achievementGroups.end()) {
        return nullptr;
    }
    if (checkRequirements && !PassesNow(group->Component().requirements())) {
        return nullptr;
    }
    return &*group;
}

// --- Scoring

Task<std::vector<AchievementScoreResult>>
AchievementsManager::TryScore(game::AchievementScoreActionType scoreActionType, AchievementScoreValues values,
                              int scoreInc) {
    std::vector<AchievementScoreResult> results;
    // An action reported before readiness is not kept for later here; the caller gets an empty
    // list.
    if (!_isReady) {
        co_return results;
    }
    // The list is built once, before the first command, so achievements that become active through
    // this scoring do not get the same action.
    for (const game::EntityTemplate* et : GetAllActiveAchievements()) {
        if (std::optional<AchievementScoreResult> result =
                co_await TryScoreAchievement(et->entity_template_id(), scoreActionType, values, scoreInc)) {
            results.push_back(std::move(*result));
        }
    }
    co_return results;
}

Task<std::optional<AchievementScoreResult>>
AchievementsManager::TryScoreAchievement(int achievementEtid, game::AchievementScoreActionType scoreActionType,
                                         AchievementScoreValues values, int scoreInc) {
    const game::EntityTemplate* achievementEt = GameState::Player->GetEntityTemplateById(achievementEtid);
    if (!achievementEt) {
        co_return std::nullopt;
    }
    const game::EntityTemplate& et = *achievementEt;
    const game::AchievementComponent& achievement = ComponentOf(et);
    // With 3 tiers, a score that meets the goal of index 2 ends here, even if none of the tiers
    // has been claimed yet.
    if (IsAchievementComplete(et) || GetMaxClaimableTierIndex(et) == achievement.tiers_size() - 1) {
        co_return std::nullopt; // every tier is reached: neither scored nor reset
    }
    // Has to come before the requirement checks: an action of another type must leave the score
    // alone, while a failed one of the right type can reset it below.
    if (achievement.score_action().type() != scoreActionType) {
        co_return std::nullopt;
    }
    // 0 stands for no override, in which case the caller's `scoreInc` applies.
    int overrideScoreInc = 0;
    AchievementScoreResult result{.AchievementEt = achievementEt};
    // The second check needs lists of its own, because `CheckScoreRequirements` clears those it is
    // given. They are appended to the result once both checks have passed.
    std::vector<game::AchievementScoreRequirement> anyRequirements;
    std::vector<AchievementScoreValue> anyValues;
    // Both checks share the override, so the larger increment of the two wins. The second is
    // skipped when the first fails. An achievement with neither kind of requirement passes on the
    // action type alone.
    const bool passed =
        CheckScoreRequirements(et, achievement.score_action().all_requirements(), values, true, overrideScoreInc,
                               result.PassingScoreRequirements, result.PassingScoreValues) &&
        CheckScoreRequirements(et, achievement.score_action().any_requirements(), values, false, overrideScoreInc,
                               anyRequirements, anyValues);
    const int etid = et.entity_template_id();
    if (!passed) {
        // With this set, a matching action that fails the requirements puts the score back to the
        // start, which makes the achievement count an unbroken run.
        if (achievement.has_didnt_score()) {
            co_await Enqueue(ResetAchievementScoreCommand::Create({.AchievementEtid = etid}));
        }
        co_return std::nullopt;
    }
    result.PassingScoreRequirements.insert(result.PassingScoreRequirements.end(), anyRequirements.begin(),
                                           anyRequirements.end());
    result.PassingScoreValues.insert(result.PassingScoreValues.end(), anyValues.begin(), anyValues.end());
    // Read before the command below raises the score.
    result.ScoreBefore = GetAchievementState(etid).score();
    // Never goes past what the score can use: with a maximum of 10 and a score of 8, an increment
    // of 5 becomes min(5, 2) = 2. An override of 3 replaces a `scoreInc` of 1 before that cap.
    result.ScoreInc =
        std::min(overrideScoreInc > 0 ? overrideScoreInc : scoreInc, GetMaxGoalScore(et) - result.ScoreBefore);
    co_await Enqueue(ScoreAchievementCommand::Create({.EntityTemplateId = etid, .Score = result.ScoreInc}));
    co_return result;
}

// Serves both kinds of list. A requirement passes when at least one value of its type meets it;
// `needAllPass` tells whether each active requirement must pass or one is enough. The override is
// only ever raised here, so results from an earlier call survive.
bool AchievementsManager::CheckScoreRequirements(
    const game::EntityTemplate& achievementEt,
    const google::protobuf::RepeatedPtrField<game::AchievementScoreRequirement>& requirements,
    const AchievementScoreValues& values, bool needAllPass, int& overrideScoreInc,
    std::vector<game::AchievementScoreRequirement>& passingRequirements,
    std::vector<AchievementScoreValue>& passingValues) const {
    // After a failure the lists can still hold entries from requirements that passed earlier, so
    // they are meaningful only when the result is true.
    passingRequirements.clear();
    passingValues.clear();
    if (requirements.empty()) {
        return true;
    }
    // Requirements exist but the report brought no values, so none of them can be met.
    if (!values) {
        return false;
    }
    bool result = true;
    for (const game::AchievementScoreRequirement& requirement : requirements) {
        // An inactive requirement neither passes nor fails. If all in the list are inactive, the
        // list passes in both modes.
        if (!PassesNow(requirement.active_requirements())) {
            continue;
        }
        // For "at least 5" and the values 4, 9 and 6, this ends with 2 passes and a largest of 9.
        // The requirement then offers an increment of 9 by value or 2 by count.
        int passes = 0;
        int largest = 0;
        for (const AchievementScoreValue& value : *values) {
            if (value.Type != requirement.type()) {
                continue;
            }
            bool passed = false;
            int scoreValue = 0;
            switch (requirement.req_case()) {
            // Text carries no number, so `scoreValue` stays 0 and a string match can raise the
            // increment only by its pass count.
            case game::AchievementScoreRequirement::kStringReq:
                passed = CheckStringScoreRequirement(requirement.string_req(), value);
                break;
            case game::AchievementScoreRequirement::kIntReq:
                passed = CheckIntScoreRequirement(requirement.int_req(), value);
                scoreValue = passed ? *IntOf(value) : 0;
                break;
            case game::AchievementScoreRequirement::kCustomReq:
                passed = CheckCustomScoreRequirement(requirement.custom_req(), value, achievementEt, scoreValue);
                break;
            // With no condition set the requirement cannot pass, so it counts as failed.
            case game::AchievementScoreRequirement::REQ_NOT_SET:
                break;
            }
            if (passed) {
                // Added once for each passing value, so the two lists stay equally long and
                // entries at the same index belong together. A requirement met by two values
                // appears twice.
                passingRequirements.push_back(requirement);
                passingValues.push_back(value);
                // The first pass sets the value instead of comparing it with the initial 0, so a
                // lone -3 is kept as -3.
                largest = passes == 0 ? scoreValue : std::max(largest, scoreValue);
                ++passes;
            }
        }
        if (passes == 0) {
            result = false;
            if (needAllPass) {
                return false;
            }
            continue;
        }
        // By value takes precedence when both options are set. Taking the maximum means that
        // several requirements do not add up: increments of 4 and 6 give 6.
        if (requirement.use_value_as_score()) {
            overrideScoreInc = std::max(overrideScoreInc, largest);
        } else if (requirement.use_pass_count_as_score()) {
            overrideScoreInc = std::max(overrideScoreInc, passes);
        }
        // In this mode the first requirement to pass ends the search, so the order in the template
        // decides which one sets the increment.
        if (!needAllPass) {
            return true;
        }
    }
    // When one pass is enough, getting here means that none did: false if an active one failed,
    // true if there was none to test.
    return result;
}

bool AchievementsManager::CheckStringScoreRequirement(const game::AchievementScoreRequirementString& expected,
                                                      const AchievementScoreValue& given) {
    // Blanks around either text are ignored, but case counts. A value that holds a number does not
    // match.
    const std::string* text = TextOf(given);
    return text && Trimmed(expected.value()) == Trimmed(*text);
}

bool AchievementsManager::CheckIntScoreRequirement(const game::AchievementScoreRequirementInt& expected,
                                                   const AchievementScoreValue& given) {
    const int* value = IntOf(given);
    if (!value) {
        return false;
    }
    switch (expected.check_type()) {
    case game::EqualTo:
        return *value == expected.value();
    case game::LessThan:
        return *value < expected.value();
    case game::LessThanOrEqualTo:
        return *value <= expected.value();
    case game::GreaterThan:
        return *value > expected.value();
    case game::GreaterThanOrEqualTo:
        return *value >= expected.value();
    case game::NotEqualTo:
        return *value != expected.value();
    // An unknown comparison fails rather than letting every value through.
    default:
        return false;
    }
}

bool AchievementsManager::CheckCustomScoreRequirement(const game::AchievementScoreRequirementCustom& customReq,
                                                      const AchievementScoreValue& given,
                                                      const game::EntityTemplate& achievementEt,
                                                      int& overrideScoreInc) const {
    // Zeroed first, so a failed check leaves no increment behind. The caller uses the number as
    // score only for a requirement with `use_value_as_score`.
    overrideScoreInc = 0;
    const int score = StateOf(achievementEt).score();
    if (customReq.value() == "ScoreAsValue") {
        const int* value = IntOf(given);
        if (!value) {
            Log.Error("ScoreAsValue expected an int value");
            return false;
        }
        // The value is a total, not a step. With a score of 12, a value of 15 gives an increment
        // of 3 and so brings the score to 15, while 12 or less brings nothing new.
        if (*value <= score) {
            return false;
        }
        overrideScoreInc = *value - score;
        return true;
    }
    if (customReq.value() == "LeagueDivision") {
        const std::string* division = TextOf(given);
        if (!division) {
            Log.Error("LeagueDivision expected a string value");
            return false;
        }
        const int reached = LeagueTierIndex(*division);
        // The score counts tiers here, and going from the top down finds the highest one reached.
        // Say the tiers need league indexes 2, 4 and 6 and the division has 5: tier 2 fails and
        // tier 1 passes. A score of 0 then rises by 1 + 1 - 0 = 2, and a score of 1 by 1. A score
        // of 2 gains nothing, as tier 1 is already counted.
        for (int tier = ComponentOf(achievementEt).tiers_size() - 1; tier >= 0; --tier) {
            const game::AchievementTierGoal* goal = GetValidTierGoal(achievementEt, tier);
            const int needed = goal ? LeagueTierIndex(goal->score_str()) : 0;
            if (reached >= needed && tier >= score) {
                overrideScoreInc = tier + 1 - score;
                return true;
            }
        }
        return false;
    }
    // A custom name not handled above does not pass.
    return false;
}

// --- Activity

bool AchievementsManager::IsAchievementActive(const game::EntityTemplate& achievementEt) const {
    // Readiness comes first, so nothing is active before it, whatever the requirements say.
    return _isReady && PassesNow(ComponentOf(achievementEt).requirements());
}

std::vector<const game::EntityTemplate*> AchievementsManager::GetActiveAchievements() const {
    std::vector<const game::EntityTemplate*> active;
    if (!_isReady) {
        return active;
    }
    for (const game::EntityTemplate* et : _achievementEts) {
        if (IsAchievementActive(*et)) {
            active.push_back(et);
        }
    }
    return active;
}

std::vector<const game::EntityTemplate*> AchievementsManager::GetActiveGroupAchievements() const {
    std::vector<const game::EntityTemplate*> active;
    if (!_isReady) {
        return active;
    }
    // Which members are active comes from the player's group state; their own requirements are not
    // tested here.
    for (const AchievementGroup& group : _achievementGroups) {
        const std::vector<const game::EntityTemplate*> ets = group.ActiveAchievementEts();
        active.insert(active.end(), ets.begin(), ets.end());
    }
    return active;
}

// Ungrouped ones first, then group members, then at most one seasonal achievement. Scoring,
// notices and the claimable count go through this list, so a kind left out here would miss all
// three.
std::vector<const game::EntityTemplate*> AchievementsManager::GetAllActiveAchievements() const {
    std::vector<const game::EntityTemplate*> active = GetActiveAchievements();
    const std::vector<const game::EntityTemplate*> grouped = GetActiveGroupAchievements();
    active.insert(active.end(), grouped.begin(), grouped.end());
    if (ServiceLocator::SeasonalAchievements) {
        if (const auto season = ServiceLocator::SeasonalAchievements->GetActiveSeasonalAchievement(false, false)) {
            active.push_back(&season->EntityTemplate());
        }
    }
    return active;
}

const game::AchievementState& AchievementsManager::GetAchievementState(int achievementEtid) {
    return Tiers::StateOrDefault(ActivePlayer(), achievementEtid);
}

// --- Tiers

int AchievementsManager::GetValidTierGoalIndex(const game::EntityTemplate& achievementEt, int tierIndex) const {
    // Like the other tier getters here, this hands the active player, the stored state and the
    // present time to the shared rules.
    return Tiers::GetValidTierGoalIndex(ActivePlayer(), achievementEt, StateOf(achievementEt), tierIndex,
                                        GameTime::Now());
}

const game::AchievementTierGoal* AchievementsManager::GetValidTierGoal(const game::EntityTemplate& achievementEt,
                                                                       int tierIndex) const {
    return Tiers::GetValidTierGoal(ActivePlayer(), achievementEt, StateOf(achievementEt), tierIndex, GameTime::Now());
}

const game::AchievementTierGoal*
AchievementsManager::GetCurrentTierGoal(const game::EntityTemplate& achievementEt) const {
    return Tiers::GetCurrentTierGoal(ActivePlayer(), achievementEt, StateOf(achievementEt), GameTime::Now());
}

const game::AchievementTierGoal*
AchievementsManager::GetPreviousTierGoal(const game::EntityTemplate& achievementEt) const {
    const int tier = StateOf(achievementEt).tier_index();
    // Nothing comes before tier 0. At tier 2 this reads the goal of index 1.
    return tier == 0 ? nullptr : GetValidTierGoal(achievementEt, tier - 1);
}

int AchievementsManager::GetGoalScore(const game::EntityTemplate& achievementEt,
                                      const game::AchievementTierGoal& goal) const {
    return Tiers::GetGoalScore(ActivePlayer(), achievementEt, goal);
}

int AchievementsManager::GetMaxGoalScore(const game::EntityTemplate& achievementEt) const {
    return Tiers::GetMaxGoalScore(ActivePlayer(), achievementEt, StateOf(achievementEt), GameTime::Now());
}

int AchievementsManager::GetNextTierGoalScore(const game::EntityTemplate& achievementEt, int score) const {
    const int count = ComponentOf(achievementEt).tiers_size();
    if (count == 0) {
        return -1;
    }
    const game::AchievementState& state = StateOf(achievementEt);
    // Searches from tier 0 against the given score, not the stored one, and takes the first larger
    // goal, so it relies on goals that rise by tier. For goals of 5, 10 and 20, a score of 10
    // gives 20, since an equal goal is already met.
    for (int tier = 0; tier < count; ++tier) {
        const int goalScore = Tiers::GetTierGoalScore(ActivePlayer(), achievementEt, state, tier, GameTime::Now());
        if (goalScore > score) {
            return goalScore;
        }
    }
    // The score has passed all the goals, so the last one stands: 25 against 5, 10 and 20 gives
    // 20.
    return Tiers::GetTierGoalScore(ActivePlayer(), achievementEt, state, count - 1, GameTime::Now());
}

int AchievementsManager::GetMaxClaimableTierIndex(const game::EntityTemplate& achievementEt) const {
    return Tiers::GetMaxClaimableTierIndex(ActivePlayer(), achievementEt, StateOf(achievementEt), GameTime::Now());
}

bool AchievementsManager::IsAchievementTierClaimable(const game::EntityTemplate& achievementEt) const {
    return _isReady && Tiers::IsTierClaimable(ActivePlayer(), achievementEt, StateOf(achievementEt), GameTime::Now());
}

bool AchievementsManager::IsAchievementComplete(const game::EntityTemplate& achievementEt) const {
    // Before readiness nothing reads as complete, so false does not prove that tiers are left.
    return _isReady && Tiers::IsComplete(achievementEt, StateOf(achievementEt));
}

int AchievementsManager::GetNumClaimableAchievements() const {
    if (!_isReady) {
        return 0;
    }
    return static_cast<int>(std::ranges::count_if(GetAllActiveAchievements(), [this](const game::EntityTemplate* et) {
        return IsAchievementTierClaimable(*et);
    }));
}

// --- Claims and notices

Task<std::optional<std::vector<game::Grant>>> AchievementsManager::ClaimAchievementTierRewards(int achievementEtid) {
    const game::EntityTemplate* et = GameState::Player->GetEntityTemplateById(achievementEtid);
    // The readiness and template tests come before the claimable test, which dereferences the
    // template.
    if (!_isReady || !et || !et->components().has_achievement()) {
        co_return std::nullopt;
    }
    const game::AchievementState& state = GetAchievementState(achievementEtid);
    // Copied as a number before the command, because claiming can change the state behind the
    // reference, and the stats must name the tier that was claimed.
    const int claimedTier = state.tier_index();
    if (!IsAchievementTierClaimable(*et)) {
        Log.Error("The tier is not claimable et:{}, tier_index:{}, score:{}", NameOf(*et), claimedTier, state.score());
        co_return std::nullopt;
    }
    // Kept before it is reported: a crash a moment later neither offers the tier again nor reports its claim twice.
    const CommandResult result =
        co_await EnqueueAndSave(ClaimAchievementTierRewardsCommand::Create({.EntityTemplateId = achievementEtid}));
    // A failed command is not reported to the stats. The caller sees nullopt, which differs from
    // the empty list of a claim that granted nothing.
    if (!result.successful()) {
        co_return std::nullopt;
    }
    const auto& granted = result.claim_achievement_tier_rewards_result().grants();
    std::vector<game::Grant> grants(granted.begin(), granted.end());
    LogClaimStats(*et, claimedTier, grants);
    if (Tiers::IsDailyGoal(*et) || Tiers::IsDailyTask(*et)) {
        Attribution::LogEvent(AdjustEvent::daily_goal_task_collected);
    }
    co_return grants;
}

std::vector<const game::EntityTemplate*> AchievementsManager::GetAchievementNotifications() const {
    std::vector<const game::EntityTemplate*> pending;
    for (const game::EntityTemplate* et : GetAllActiveAchievements()) {
        if (!IsAchievementTierClaimable(*et)) {
            continue;
        }
        const int reached = GetMaxClaimableTierIndex(*et);
        // Pending while a higher tier is reached than the last one noticed: reached 2 against
        // noticed 1 is pending, 2 against 2 is not. The test against 0 keeps out the -1 that
        // stands for no tier reached.
        if (reached >= 0 && reached > StateOf(*et).notif_tier_index()) {
            pending.push_back(et);
        }
    }
    return pending;
}

Task<> AchievementsManager::AchievementNotificationSeen(int achievementEtid) {
    // Kept before it is reported, as a claim is: a crash a moment later does not show and report the notice again.
    co_await EnqueueAndSave(AchievementNotificationSeenCommand::Create({.AchievementEtid = achievementEtid}));
    // The lookup guards only the stats; the command above goes out by id either way.
    if (const game::EntityTemplate* et = GameState::Player->GetEntityTemplateById(achievementEtid)) {
        LogCommunicationStats(*et, GetMaxClaimableTierIndex(*et));
    }
}

// --- Seen and new

bool AchievementsManager::IsAchievementNew(const game::EntityTemplate& achievementEt, int days) const {
    const TimeSpan age = GameTime::Now() - ToDateTime(StateOf(achievementEt).created_at());
    // Counts whole days, cut off and not rounded: with `days` at 3, an age of 2.9 days gives 2 and
    // is still new, while 3.0 is not.
    return ComponentOf(achievementEt).is_new() && static_cast<int>(age.TotalDays()) < days;
}

void AchievementsManager::SetAchievementSeen(const game::EntityTemplate& achievementEt) const {
    // Saves a command when the flag is already set. The command is started without being awaited,
    // so callers should not count on the flag right after this returns.
    if (!HasAchievementBeenSeen(achievementEt)) {
        WrapErrors(Enqueue(SetFlagCommand::Create(
            {.FlagName = AchievementSeenFlag(ActivePlayer(), achievementEt.entity_template_id()), .FlagValue = 1})));
    }
}

bool AchievementsManager::HasAchievementBeenSeen(const game::EntityTemplate& achievementEt) const {
    return ActivePlayer().CheckFlag(AchievementSeenFlag(ActivePlayer(), achievementEt.entity_template_id()));
}

void AchievementsManager::ClearAchievementSeenFlag(const game::EntityTemplate& achievementEt, Player* player) const {
    // A given player's record is changed at once, with no command, and the flag name is made from
    // that player too. Without one, the active player's flag is cleared through a command that is
    // not awaited.
    if (player) {
        (*player->Record().mutable_flags())[AchievementSeenFlag(*player, achievementEt.entity_template_id())] = 0;
        return;
    }
    WrapErrors(Enqueue(SetFlagCommand::Create(
        {.FlagName = AchievementSeenFlag(ActivePlayer(), achievementEt.entity_template_id()), .FlagValue = 0})));
}

std::string AchievementsManager::GetDescriptionString(const game::EntityTemplate& achievementEt) const {
    const game::AchievementPresentation& presentation = ComponentOf(achievementEt).presentation();
    if (!presentation.has_description()) {
        return {};
    }
    const game::AchievementTierGoal* goal = GetCurrentTierGoal(achievementEt);
    // Without a goal the text still appears, with a score of 0.
    const int goalScore = goal ? GetGoalScore(achievementEt, *goal) : 0;
    Substitutions substitutions{{"score", FormatGrouped(goalScore)}};
    // Filled in only when the goal has such a text, so a description that uses `score_desc` needs
    // goals that supply it.
    if (goal && goal->has_score_desc()) {
        substitutions.push_back({"score_desc", Loc::alize(goal->score_desc())});
    }
    // A copy, because the suffix below must not change the shared template.
    game::LocalizationKey key = presentation.description();
    // The goal score picks the form: a key "win" becomes "win_singular", so texts need that second
    // key for goals that take the singular.
    if (Loc::TakesSingular(goalScore)) {
        key.set_key(key.key() + "_singular");
    }
    return Loc::alize(key, substitutions);
}

// --- Reports

void AchievementsManager::LogClaimStats(const game::EntityTemplate& achievementEt, int tierIndex,
                                        const std::vector<game::Grant>& rewards) const {
    // Adds up only resource grants in the level feature's currency: 50 and 20 of it beside 100 of
    // another give 70. It stays 0 when the level template is not found.
    int xpGranted = 0;
    if (const game::EntityTemplate* levels = ActivePlayer().GetEntityTemplateById(KnownETs::FeaturePlayerLevel)) {
        const int xpCurrency = levels->components().level_config().xp_currency_id();
        for (const game::Grant& grant : rewards) {
            if (grant.grant_type() == game::ResourceGrant && grant.grant_subject_id() == xpCurrency) {
                xpGranted += grant.grant_amount();
            }
        }
    }
    Stats::Count(StatsAction::achievements_claim, {{StatsProp::entity_template_name, NameOf(achievementEt)},
                                                   {StatsProp::achievement_milestone, tierIndex},
                                                   {StatsProp::xp_granted, xpGranted}});
}

// The milestone is a zero-based tier index, as in the claim stats. For a notice it is the highest
// tier reached, which can lie above the tier that is claimed next.
void AchievementsManager::LogCommunicationStats(const game::EntityTemplate& achievementEt, int tierIndex) const {
    Stats::Count(StatsAction::achievements_communication, {{StatsProp::entity_template_name, NameOf(achievementEt)},
                                                           {StatsProp::achievement_milestone, tierIndex}});
}

void AchievementsManager::LogLevelUpStats(int newLevel) const {
    Stats::Count(StatsAction::achievements_level_up, StatsProp::new_value, newLevel);
}

void AchievementsManager::LogViewScreenStats(const std::string& source) const {
    Stats::Count(StatsAction::achievements_view_screen, StatsProp::source, source);
}

} // namespace glimmer
