/*
 * Turns the active achievements into an ordered row of cell records and serves them to the
 * recycling list by index. UpdateUI rebuilds the records and reloads the scroller, which then asks
 * this class for the count, the size and the view of each entry. The callbacks placed in the
 * records lead back here, where claims and button actions run as coroutines. One flag covers both
 * kinds of claim and another covers the actions, so a second tap is dropped while the first still
 * runs.
 */
#include "ui/achievements/AchievementsUI.h"

#include "base/Feature.h"
#include "base/ServiceLocator.h"
#include "content/KnownETs.h"
#include "engine/core/ScopeGuard.h"
#include "game/achievements/AchievementsManager.h"
#include "meta/seasonal/SeasonalAchievementsManager.h"
#include "ui/achievements/AchievementActions.h"
#include "ui/seasonal/SeasonalAchievementViews.h"

namespace glimmer {
namespace {

constexpr int InitialCells = 8;

// Dereferences the service without a test, so it must exist by then; UpdateUI checks the pointer
// before it sorts.
const AchievementsManager& Achievements() {
    return *ServiceLocator::Achievements;
}

// A goal of 10 with a score of 7 leaves 3. Without a current goal the result is the negated score,
// so a score of 7 gives -7 and sorts ahead of anything with work left in the same group.
int RemainingScore(const game::EntityTemplate& et) {
    const game::AchievementTierGoal* goal = Achievements().GetCurrentTierGoal(et);
    return (goal ? goal->score() : 0) - AchievementsManager::GetAchievementState(et.entity_template_id()).score();
}

} // namespace

GLIMMER_SCRIPT(AchievementsUI);

void AchievementsUI::Setup() {
    // The source comes first, because UpdateUI reloads the scroller at once.
    Scroller->SetSource(this);
    UpdateUI();
    _playingSequence = false;
    _doingAction = false;
}

// Each step decides only when the two differ, and two equal entries answer false both ways, as
// std::ranges::sort requires of its comparison. The sort is not stable, so entries that tie down
// to the display order may land either way round.
bool AchievementsUI::SortAchievements(const game::EntityTemplate* a, const game::EntityTemplate* b) {
    const AchievementsManager& achievements = Achievements();
    const bool aClaimable = achievements.IsAchievementTierClaimable(*a);
    const bool bClaimable = achievements.IsAchievementTierClaimable(*b);
    if (aClaimable != bClaimable) {
        return aClaimable;
    }
    const bool aComplete = achievements.IsAchievementComplete(*a);
    const bool bComplete = achievements.IsAchievementComplete(*b);
    if (aComplete != bComplete) {
        return !aComplete;
    }
    // An entry at 7 of 10 has 3 left and goes before one at 20 of 50, which has 30 left.
    const int aRemaining = RemainingScore(*a);
    const int bRemaining = RemainingScore(*b);
    if (aRemaining != bRemaining) {
        return aRemaining < bRemaining;
    }
    return a->components().achievement().presentation().display_order() <
           b->components().achievement().presentation().display_order();
}

// The template is null for the two daily cells, which read their groups themselves.
std::shared_ptr<AchievementUICellData> AchievementsUI::MakeCell(AchievementCellType type,
                                                                const game::EntityTemplate* et) {
    auto cell = std::make_shared<AchievementUICellData>();
    cell->Type = static_cast<int>(type);
    cell->EntityTemplate = et;
    cell->OnClickAction = Guarded(this, &AchievementsUI::OnAchievementAction);
    cell->OnClaim = Guarded(this, &AchievementsUI::OnAchievementClaim);
    return cell;
}

void AchievementsUI::UpdateUI() {
    std::vector<const game::EntityTemplate*> achievements = ServiceLocator::Achievements
                                                                ? Achievements().GetActiveAchievements()
                                                                : std::vector<const game::EntityTemplate*>();
    std::ranges::sort(achievements, &AchievementsUI::SortAchievements);
    _cellData.clear();
    _cellData.reserve(InitialCells);
    // Dropped on each rebuild, so that no record of an ended season stays behind when none is
    // active.
    _seasonalCell = {};
    if (const auto season = ServiceLocator::SeasonalAchievements
                                ? ServiceLocator::SeasonalAchievements->GetActiveSeasonalAchievement(false, false)
                                : std::nullopt) {
        // This entry holds the season's place and type in the list; GetCellView hands the view
        // _seasonalCell instead.
        _cellData.push_back(MakeCell(AchievementCellType::SeasonalAchievement, &season->EntityTemplate()));
        _seasonalCell = std::make_shared<SeasonalAchievementCellData>();
        _seasonalCell->Type = static_cast<int>(AchievementCellType::SeasonalAchievement);
        _seasonalCell->EntityTemplateId = season->Etid;
        _seasonalCell->OnSeasonalClaim = [list = Ref<AchievementsUI>(this)](SeasonalAchievementUI& widget) {
            if (list) {
                list->OnSeasonalAchievementClaim(widget);
            }
        };
    }
    if (Feature::IsUnlocked(KnownETs::FeatureDailyGoals)) {
        _cellData.push_back(MakeCell(AchievementCellType::DailyContainer, nullptr));
    }
    if (Feature::IsUnlocked(KnownETs::FeatureDailyTasks)) {
        _cellData.push_back(MakeCell(AchievementCellType::DailyTasks, nullptr));
    }
    for (const game::EntityTemplate* et : achievements) {
        _cellData.push_back(MakeCell(AchievementCellType::Achievement, et));
    }
    // An entry without a template must go before the reload, since GetCellViewSize and GetCellView
    // would have no prefab to make it from. The order of the rest is kept.
    std::erase_if(_cellData, [this](const auto& cell) { return !GetCellViewTemplate(cell->CellType()); });
    // Judged after the removal, so a list whose entries all lacked a template counts as empty too.
    if (EmptyState) {
        EmptyState->SetActive(_cellData.empty());
    }
    Scroller->ReloadData();
    ScrollToTop();
}

void AchievementsUI::ScrollToTop() {
    if (!_cellData.empty()) {
        Scroller->SetScrollPosition(0);
    }
}

// An empty Prefab means that the type is not shown: UpdateUI removes its entries. A new cell type
// needs a case here to appear.
Prefab AchievementsUI::GetCellViewTemplate(AchievementCellType type) const {
    switch (type) {
    case AchievementCellType::Achievement:
        return _achievementTemplate;
    case AchievementCellType::DailyContainer:
        return _dailyTemplate;
    case AchievementCellType::DailyTasks:
        return _dailyTasksTemplate;
    case AchievementCellType::SeasonalAchievement:
        return _seasonalTemplate;
    case AchievementCellType::AchievementsHeader:
        break;
    }
    return {};
}

// Measures one sample for each type and keeps the size, so twenty plain achievements cost one
// extra instance. UpdateUI does not clear the sizes, hence cells of one type must share a size.
float AchievementsUI::GetCellViewSize(int dataIndex) {
    const AchievementCellType type = _cellData.at(dataIndex)->CellType();
    if (!_cellSizes.contains(type)) {
        const auto sample = GetCellViewTemplate(type).Instantiate<IScrollerCellView>(*this);
        _cellSizes[type] = sample->GetSize();
        // The sample was made under this object and served only to be measured, so it goes before
        // the list lays out its real cells.
        sample->DestroyImmediate();
    }
    return _cellSizes[type];
}

Ref<ListCell> AchievementsUI::GetCellView(RecyclingList& list, int dataIndex) {
    const auto& data = _cellData.at(dataIndex);
    const auto cell = list.GetCellView<IScrollerCellView>(GetCellViewTemplate(data->CellType()));
    if (data->CellType() == AchievementCellType::SeasonalAchievement) {
        cell->Setup(_seasonalCell);
    } else {
        cell->Setup(data);
    }
    return cell;
}

void AchievementsUI::OnAchievementClaim(Ref<AchievementUI> cell) {
    WrapErrors(PlayClaimSequence(std::move(cell)));
}

Task<> AchievementsUI::PlayClaimSequence(Ref<AchievementUI> cell) {
    // No await stands between this test and the raising of the flag, so a second tap cannot slip
    // in between.
    if (_playingSequence || !cell) {
        co_return; // dropped, not queued
    }
    // Held until the coroutine leaves, by an exception as well, and so across the host's callback.
    const ScopeGuard playing = HoldFlag(_playingSequence);
    co_await cell->BeginClaim(DooberXpTo.Get());
    if (OnAchievementClaimed) {
        co_await OnAchievementClaimed();
    }
}

void AchievementsUI::OnSeasonalAchievementClaim(SeasonalAchievementUI& widget) {
    WrapErrors(BeginSeasonalAchievementClaim(&widget));
}

// Takes a Ref rather than the caller's reference, because the coroutine goes on after the click
// handler has returned.
Task<> AchievementsUI::BeginSeasonalAchievementClaim(Ref<SeasonalAchievementUI> widget) {
    if (_playingSequence || !widget || !ServiceLocator::SeasonalAchievements) {
        co_return;
    }
    // The season is asked for again at the tap: the one the cell was built from may have ended, or
    // its tier may already be claimed.
    const auto season = ServiceLocator::SeasonalAchievements->GetActiveSeasonalAchievement(false, false);
    if (!season || !Achievements().IsAchievementTierClaimable(season->EntityTemplate())) {
        co_return;
    }
    const ScopeGuard playing = HoldFlag(_playingSequence);
    // The season's widget opens the chest of the tier, or celebrates the gems of its experiment.
    co_await widget->BeginClaim();
    if (OnAchievementClaimed) {
        co_await OnAchievementClaimed();
    }
}

// Uses a flag of its own, so an action can start while a claim is playing.
void AchievementsUI::OnAchievementAction(std::string clickAction) {
    if (!_doingAction) {
        WrapErrors(OnAchievementActionAsync(std::move(clickAction)));
    }
}

Task<> AchievementsUI::OnAchievementActionAsync(std::string clickAction) {
    const ScopeGuard doing = HoldFlag(_doingAction);
    // Has to come before Run, which takes the string by move.
    if (OnLeadingAway && AchievementActions::LeadsAway(clickAction)) {
        OnLeadingAway();
    }
    // After a video's gems the list is rebuilt before they are celebrated.
    co_await AchievementActions::Run(std::move(clickAction), [list = Ref<AchievementsUI>(this)] {
        // The host may have closed the list by now, for instance in OnLeadingAway.
        if (list) {
            list->UpdateUI();
        }
    });
}

} // namespace glimmer
