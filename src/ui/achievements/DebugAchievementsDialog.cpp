/*
 * Lists every achievement with its live state and lets a developer score or claim it through the
 * AchievementsManager. The header and the rows carry functions that build their text, so the
 * figures are read when the text is asked for. Show fills the list and subscribes to four model
 * events, each of which rebuilds the whole list through RefreshUI. The buttons do not touch the
 * list themselves: a score or claim shows up through those events.
 */
#include "ui/achievements/DebugAchievementsDialog.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "common/Random.h"
#include "common/Timestamps.h"
#include "content/EntityTemplateManager.h"
#include "engine/core/Logger.h"
#include "events/ModelEventBus.h"
#include "player/Player.h"

#include <fmt/format.h>

namespace glimmer {
namespace {

constexpr Logger Log{"DebugAchievementsDialog"};

AchievementsManager& Achievements() {
    return *ServiceLocator::Achievements;
}

// Picks a value that meets the requirement. For a bound of 10, LessThan gives 9, GreaterThan and
// NotEqualTo give 11, and the other comparisons give 10 itself. A string requirement gives back
// its own text.
std::optional<AchievementScoreValue> ValueFor(const game::AchievementScoreRequirement& requirement) {
    switch (requirement.req_case()) {
    case game::AchievementScoreRequirement::kStringReq:
        return AchievementScoreValue{.Type = requirement.type(), .Value = requirement.string_req().value()};
    case game::AchievementScoreRequirement::kIntReq: {
        const int bound = requirement.int_req().value();
        switch (requirement.int_req().check_type()) {
        case game::LessThan:
            return AchievementScoreValue{.Type = requirement.type(), .Value = bound - 1};
        case game::GreaterThan:
        // One above the bound is both greater than it and different from it, so the two
        // comparisons share a result.
        case game::NotEqualTo:
            return AchievementScoreValue{.Type = requirement.type(), .Value = bound + 1};
        default:
            return AchievementScoreValue{.Type = requirement.type(), .Value = bound};
        }
    }
    // No value can be made up for other kinds of requirement; ValuesToScore then leaves them out.
    default:
        return std::nullopt;
    }
}

/// The group that hands the achievement out, if one does.
const AchievementGroup* GroupOf(int achievementEtid) {
    // Searches only the achievements each group has active now and returns the first group that
    // matches. An achievement outside all of them gives null, and its row then shows no end time.
    for (const AchievementGroup& group : Achievements().AchievementGroups()) {
        const std::vector<int> active = group.ActiveAchievementEtids();
        if (std::ranges::find(active, achievementEtid) != active.end()) {
            return &group;
        }
    }
    return nullptr;
}

} // namespace

std::vector<AchievementScoreValue> DebugAchievementsDialog::ValuesToScore(const game::AchievementScoreAction& action) {
    std::vector<AchievementScoreValue> values;
    for (const game::AchievementScoreRequirement& requirement : action.all_requirements()) {
        // A requirement without a value is skipped, so the result can be shorter than the list of
        // requirements.
        if (std::optional<AchievementScoreValue> value = ValueFor(requirement)) {
            values.push_back(std::move(*value));
        }
    }
    // The test keeps the random pick from being asked for an index into an empty list.
    if (!action.any_requirements().empty()) {
        const int picked = Random::Shared().Next(action.any_requirements_size());
        // Only the picked requirement is tried. If it yields no value, nothing is added and no
        // other is picked in its place.
        if (std::optional<AchievementScoreValue> value = ValueFor(action.any_requirements(picked))) {
            values.push_back(std::move(*value));
        }
    }
    return values;
}

void DebugAchievementsDialog::Show() {
    SetTitle("Achievements");
    // The function captures nothing and asks the manager anew on each call, so the totals are not
    // frozen at the moment the dialog opened.
    AddRow({.Text = [] {
        const AchievementsManager& achievements = Achievements();
        return fmt::format("Is Achievements Unlocked: {}\nTotal Achievements: {}\nActive Achievements: {}\n"
                           "Claimable Achievements: {}",
                           TrueOrFalse(achievements.IsEnabled()), achievements.AllAchievementEts().size(),
                           achievements.GetAllActiveAchievements().size(), achievements.GetNumClaimableAchievements());
    }});
    RefreshUI();
    ModelEventBus& events = GameState::Player->Events();
    // Each event type subscribed here has its own Unsubscribe in Close; a type added to one list
    // must be added to the other.
    events.Subscribe<game::AchievementScoredModelEvent>(this, &DebugAchievementsDialog::RefreshUI);
    events.Subscribe<game::AchievementTierClaimedModelEvent>(this, &DebugAchievementsDialog::RefreshUI);
    events.Subscribe<game::GroupAchievementActivatedModelEvent>(this, &DebugAchievementsDialog::RefreshUI);
    events.Subscribe<game::GroupAchievementClearedModelEvent>(this, &DebugAchievementsDialog::RefreshUI);
}

void DebugAchievementsDialog::Close() {
    ToolDialog::Close();
    // Without a player there is no event bus to unsubscribe from.
    if (GameState::Player) {
        ModelEventBus& events = GameState::Player->Events();
        events.Unsubscribe<game::AchievementScoredModelEvent>(this);
        events.Unsubscribe<game::AchievementTierClaimedModelEvent>(this);
        events.Unsubscribe<game::GroupAchievementActivatedModelEvent>(this);
        events.Unsubscribe<game::GroupAchievementClearedModelEvent>(this);
    }
}

void DebugAchievementsDialog::RefreshUI() {
    std::vector<ToolRow> rows;
    // Every known achievement gets a row, active or not, and the new rows replace the old list as
    // a whole.
    for (const game::EntityTemplate* et : Achievements().AllAchievementEts()) {
        rows.push_back(AchievementRow(et->entity_template_id()));
    }
    SetList(std::move(rows));
}

ToolRow DebugAchievementsDialog::AchievementRow(int achievementEtid) {
    const std::string name = GameState::Player->Templates().GetEntityTemplateName(achievementEtid);
    // This runs for every row on every refresh, so a single score event logs the names of all
    // achievements again.
    Log.Info("{}", name);
    // The function outlives this call, so it holds copies of the id and the name. It looks the
    // template up by id each time instead of keeping a pointer to it.
    const auto describe = [achievementEtid, name] {
        const game::EntityTemplate* et = GameState::Player->GetEntityTemplateById(achievementEtid);
        // With no template to describe, the row falls back to the bare name.
        if (!et) {
            return name;
        }
        const AchievementsManager& achievements = Achievements();
        const game::AchievementPresentation& presentation = et->components().achievement().presentation();
        const game::AchievementState& state = AchievementsManager::GetAchievementState(achievementEtid);
        std::string endsIn;
        if (const AchievementGroup* group = GroupOf(achievementEtid); group && group->State()) {
            // Shown in whole seconds with the fraction cut off, so 90.7 reads 90. It turns
            // negative once the refresh time has passed.
            const auto left = ToDateTime(group->State()->refresh_timestamp()) - GameTime::Now();
            endsIn = fmt::format("   Ends in: {}", static_cast<int64_t>(left.TotalSeconds()));
        }
        return fmt::format("{}  {}\n{}\nActive: {} - Claimable: {}\nCompleted: {}\nScore: {}   Tier Index: {}{}", name,
                           presentation.has_name() ? Loc::alize(presentation.name()) : "",
                           achievements.GetDescriptionString(*et), TrueOrFalse(achievements.IsAchievementActive(*et)),
                           TrueOrFalse(achievements.IsAchievementTierClaimable(*et)),
                           TrueOrFalse(achievements.IsAchievementComplete(*et)), state.score(), state.tier_index(),
                           endsIn);
    };
    // Both buttons are bound to this row's id, so they keep acting on the same achievement
    // wherever the row ends up in the list.
    return {describe,
            {{"Score", Call(&DebugAchievementsDialog::IncScore, achievementEtid)},
             {"Claim", Call(&DebugAchievementsDialog::Claim, achievementEtid)}}};
}

Task<> DebugAchievementsDialog::IncScore(int achievementEtid) {
    const game::EntityTemplate* et = GameState::Player->GetEntityTemplateById(achievementEtid);
    if (!et) {
        co_return;
    }
    // The coroutine keeps its own copy of the action, so nothing it uses after suspending depends
    // on the template staying in place.
    const game::AchievementScoreAction action = et->components().achievement().score_action();
    // The values are worked out on each press, so for an achievement with several
    // any-requirements, repeated presses may satisfy different ones.
    co_await Achievements().TryScore(action.type(), ValuesToScore(action), 1);
}

// Whether a tier can be claimed is not checked here; the request goes to the manager even when the
// row reads as not claimable.
Task<> DebugAchievementsDialog::Claim(int achievementEtid) {
    co_await Achievements().ClaimAchievementTierRewards(achievementEtid);
}

GLIMMER_SCRIPT(DebugAchievementsDialog);

} // namespace glimmer
