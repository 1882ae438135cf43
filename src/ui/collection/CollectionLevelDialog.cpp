/*
 * Shows the collection-level rewards as a list with the highest on top and, after a gain, plays
 * the climb from the old level to the new one. The model already holds the new level when the
 * dialog opens, so Render subtracts the gain, builds the cells as they stood before it and places
 * the list. AnimateProgress then counts up level by level and unlocks the matching cells in the
 * data that the list reads back from this class as its source. Open instances share a static
 * event, through which closing one closes the others.
 */
#include "ui/collection/CollectionLevelDialog.h"

#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/analytics/Stats.h"
#include "commands/economy/CollectionLevelManager.h"
#include "common/Culture.h"
#include "engine/core/Waits.h"
#include "events/ViewEventBus.h"
#include "meta/tutorial/UXScriptManager.h"
#include "player/Player.h"
#include "ui/collection/CollectionLevelCellView.h"
#include "ui/collection/TilesTabContent.h"
#include "ui/dialogs/prompts/CollectionHelpDialog.h"

namespace glimmer {
namespace {

/// Up to this level the foot of the ladder is in sight.
constexpr int HighestLevelAtRest = 8;
// Bounds on the levels added to the shown one when the list is placed: a gain of 0 counts as 2, a
// gain of 9 as 4.
constexpr int LeastLookAhead = 2;
constexpr int MostLookAhead = 4;
/// Levels by which the list is held back at the foot, and pushed on at the top.
constexpr float EndCorrection = 5;

constexpr float BadgeScale = 1.3f;
constexpr float StepSeconds = 0.5f;

int CollectionLevel() {
    return GameState::Player->GetResourceValue(KnownETs::ResourceCollectionLevel, GameTime::Now());
}

} // namespace

GLIMMER_SCRIPT(CollectionLevelDialog);

Task<> CollectionLevelDialog::Display(std::string source, int collectionIncrease, bool isSystemDialog) {
    return Open({"SceneElements/MainScene/LadderView", isSystemDialog}, {std::move(source), collectionIncrease});
}

// For level 20, a gain of 3 and a top threshold of 50, the level aimed at is 23 and half is 25.
// The correction is 5 * 2 / 25 = 0.4, so the result is 1 - 22.6 / 50 = 0.548.
float CollectionLevelDialog::ScrollFactor(int shownLevel, int collectionIncrease, int highestThreshold) {
    // A threshold of 0 stands for an empty list and would divide by zero below.
    if (shownLevel <= HighestLevelAtRest || highestThreshold < 1) {
        return 1;
    }
    const auto level = static_cast<float>(shownLevel + std::clamp(collectionIncrease, LeastLookAhead, MostLookAhead));
    const auto top = static_cast<float>(highestThreshold);
    const float half = top / 2;
    return 1 - (level - EndCorrection * (half - level) / half) / top;
}

void CollectionLevelDialog::Show() {
    ChestOverlay->Hide();
    CollectionLevelCellView::ResetAnyClaiming();
    // Must come before Render, whose reload makes the list ask its source for cells and sizes.
    Scroller->SetSource(this);
    Scroller->Scrolled.Subscribe(this, [this](float position) { Set("scrollPosition", position); });
    Stats::Count(StatsAction::collection_dialog_viewed,
                 {{StatsProp::source, Parameters().Source}, {StatsProp::collection_level, CollectionLevel()}});
    Render();
    OnInstanceClosed.Subscribe(this, &CollectionLevelDialog::Close);
}

void CollectionLevelDialog::Close() {
    // The event raised below reaches this instance too. It is closed by then, so this test ends
    // the recursion.
    if (!IsClosed()) {
        Dialog::Close();
        OnInstanceClosed.Raise();
    }
}

void CollectionLevelDialog::Render() {
    const int increase = std::max(Parameters().CollectionIncrease, 0);
    // At level 12 after a gain of 3 this is 9, the level from which the climb starts.
    const int shownLevel = CollectionLevel() - increase;
    MyProfile->SetupAsMe();
    CollectionLevelResource->SetText(FormatGrouped(shownLevel));
    AnimatingCollectionLevelIncrease->SetActive(increase > 0);
    AnimatingCollectionLevelIncreaseLabel->SetText("+" + FormatGrouped(increase));

    BuildCells(shownLevel);
    const int highestThreshold = _cellData.empty() ? 0 : _cellData.front()->Unlock.collection_level_threshold();
    Set("totalSize", _totalSize);
    Set("progressHeight", ProgressHeightAt(shownLevel));
    Scroller->ReloadData(ScrollFactor(shownLevel, increase, highestThreshold));

    // The climb is not awaited. It makes the announcement itself once it is through, so it must
    // not be made here as well.
    increase > 0 ? WrapErrors(AnimateProgress()) : AnnounceShown();
}

// Relies on rewards coming in ascending order of threshold, since each size and stub count is the
// distance from the one before. With a minimum height of 100, 20 per level and thresholds 2 and 5,
// the cells are 140 and 60 high with 1 and 2 stubs, and the total is 200.
void CollectionLevelDialog::BuildCells(int shownLevel) {
    _cellData.clear();
    _totalSize = 0;
    int previous = 0;
    for (const game::CollectionLevelReward& reward :
         ServiceLocator::CollectionLevelManager->CollectionLevelUnlocksReaching(*GameState::Player,
                                                                                CollectionLevel())) {
        const int threshold = reward.collection_level_threshold();
        const auto cell = std::make_shared<CollectionLevelCellData>();
        cell->Unlock = reward;
        cell->LeftAligned = _cellData.size() % 2 == 0;
        cell->Size = ProgressHeightAt(threshold) - _totalSize;
        cell->Locked = shownLevel < threshold;
        cell->NumStubs = threshold - std::exchange(previous, threshold) - 1;
        _totalSize += cell->Size;
        _cellData.push_back(cell);
    }
    // Sizes had to be summed from the bottom up, while the list counts its indexes from the top.
    std::ranges::reverse(_cellData);
}

float CollectionLevelDialog::ProgressHeightAt(int level) const {
    return Get<float>("minProgressHeight") + HeightPerCollectionLevel() * static_cast<float>(level);
}

Task<> CollectionLevelDialog::AnimateProgress() {
    GameObject& badge = AnimatingCollectionLevelIncrease;
    co_await Tweens::Scale(badge, BadgeScale, StepSeconds).SetEase(Ease::OutBack);
    co_await Tweens::WorldPosition(badge, CollectionLevelResource->WorldPosition(), StepSeconds).SetEase(Ease::InCubic);
    badge.SetActive(false);

    const int increase = Parameters().CollectionIncrease;
    const int level = CollectionLevel();
    const auto steps = static_cast<float>(increase);
    // This tween and the scroll are started without waiting, so that they run alongside the
    // counting loop and last as long as it does.
    Tweens::Property(*this, "progressHeight", ProgressHeightAt(level), steps * StepSeconds);
    // Positions grow downwards, so climbing means subtracting.
    Scroller->ScrollTo(Scroller->ScrollPosition() - steps * HeightPerCollectionLevel(), steps * StepSeconds);
    // From level 12 with a gain of 3 this shows 10, 11 and 12. If the dialog closes midway, the
    // loop runs on without delays, so the remaining tile sets are still reported as granted.
    for (int shown = level - increase + 1; shown <= level; ++shown) {
        CollectionLevelResource->SetText(FormatGrouped(shown));
        UnlockCellAt(shown);
        if (!IsClosed()) {
            co_await DelaySeconds(StepSeconds);
        }
    }
    if (!IsClosed()) {
        AnnounceShown();
    }
}

void CollectionLevelDialog::UnlockCellAt(int level) {
    const auto cell =
        std::ranges::find(_cellData, level, [](const auto& data) { return data->Unlock.collection_level_threshold(); });
    if (cell == _cellData.end()) {
        return;
    }
    (*cell)->Locked = false;
    if ((*cell)->Unlock.tile_set_unlock_etid() > 0) {
        TilesTabContent::OnTileSetGranted.Raise();
    }
    // A cell out of view may have no view to notify. Its data is already unlocked, so it is drawn
    // that way when it scrolls in.
    if (const Ref<ListCell> view = Scroller->GetCellViewAtDataIndex(static_cast<int>(cell - _cellData.begin()))) {
        view->GetComponent<CollectionLevelCellView>()->OnCollectionLevelReached();
    }
}

void CollectionLevelDialog::AnnounceShown() {
    ServiceLocator::ViewEvents->Raise(game::CollectionLevelShownViewEvent());
    // After a gain, scripts are looked for just when none is running and this is not a system
    // dialog.
    if (Parameters().CollectionIncrease < 1 || (!Tutorial::IsScriptActive() && !IsSystemDialog())) {
        Tutorial::LookForAndStartScripts(game::CollectionLevelDialogContext);
    }
}

float CollectionLevelDialog::GetCellViewSize(int dataIndex) {
    return _cellData.at(dataIndex)->Size;
}

Ref<ListCell> CollectionLevelDialog::GetCellView(RecyclingList& list, int dataIndex) {
    const auto cell = list.GetCellView<CollectionLevelCellView>(Cell);
    cell->Setup(_cellData.at(dataIndex));
    return cell;
}

void CollectionLevelDialog::OnHelpClicked() {
    WrapErrors(CollectionHelpDialog::Display(IsSystemDialog()));
}

} // namespace glimmer
