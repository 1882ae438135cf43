/*
 * Shows the ladder of leagues in two ways, as a pyramid and as a scrolling list, with the badge
 * and frame pictures that go with them. The pyramid's RenderDivisions draws it either at rest for
 * a league or, given a season's result, as it stood before the move; AnimatePerformance then plays
 * the move, using the items and scroll target that the drawing left in the view. The list turns
 * the configured tiers into cells with breakers between them, and serves them to a recycling
 * scroller. Both dialogs suppress the ad banner while open and give it back if they were the ones
 * to take it.
 */
#include "ui/leagues/LeagueDivisions.h"

#include "base/Feature.h"
#include "base/analytics/Stats.h"
#include "common/Culture.h"
#include "common/ExactMath.h"
#include "content/KnownETs.h"
#include "engine/animation/Tween.h"
#include "engine/core/Waits.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HtmlColor.h"
#include "game/leagues/GameLeagueManager.h"
#include "monetization/ads/MainAdBanner.h"
#include "ui/helpers/SafeSet.h"
#include "ui/leagues/LeagueViews.h"
#include "ui/widgets/profile/PlayerProfileWidget.h"

namespace glimmer {
namespace {

constexpr float MarkerPauseSeconds = 0.5f;
constexpr float TrophyScale = 1.2f;
constexpr float TrophySeconds = 0.5f;
constexpr float MoveSeconds = 1.25f;
constexpr float OkFadeSeconds = 0.3f;

Task<> ScrollOnceLaidOut(Ref<LeagueDivisionPyramidView> view, float fromBottom);

struct TierLook : LayoutStates<TierLook> {
    static constexpr State Prev{"prev"}, Current{"current"}, Next{"next"};
};

/// Shows a league's picture, or nothing for a name that is not one of the packaged ones.
void ShowLeagueAsset(GameObject& slot, std::string_view folder, const std::string& leagueName) {
    const std::string path = LeagueViews::Asset(folder, leagueName);
    if (path.empty()) {
        return;
    }
    game::AssetRef asset;
    asset.set_path(path);
    SafeSetIcon(&slot, asset);
}

/// Sets a switch whose states are tier ids, leaving it as it is for an id that the layout does not know.
void SetTierState(StateSwitch* stateSwitch, const std::string& tier) {
    if (stateSwitch && stateSwitch->HasState(tier)) {
        stateSwitch->SetState(tier);
    }
}

Task<> ScrollOnceLaidOut(Ref<LeagueDivisionPyramidView> view, float fromBottom) {
    // Waits for the layout, during which the view may go, hence the Ref and its test. It calls
    // SetScrollNow, because SetScroll would start this task again frame after frame.
    co_await NextFrame();
    if (view) {
        view->SetScrollNow(fromBottom);
    }
}

} // namespace

GLIMMER_SCRIPT(LeagueBadgeView);
GLIMMER_SCRIPT(LeagueProfileFrame);
GLIMMER_SCRIPT(LeagueTierListItem);
GLIMMER_SCRIPT(LeagueDivisionPyramidView);
GLIMMER_SCRIPT(LeagueDivisionsDialog);
GLIMMER_SCRIPT(LeagueDivisionBreakerItem);
GLIMMER_SCRIPT(LeagueDivisionLineItem);
GLIMMER_SCRIPT(LeagueDivisionLineItemMe);
GLIMMER_SCRIPT(LeagueDivisionView);
GLIMMER_SCRIPT(OldLeagueDivisionsDialog);

void LeagueBadgeView::Render(const std::string& leagueName) {
    ShowLeagueAsset(*Sprite, "Badges", leagueName);
}

void LeagueProfileFrame::Render(const std::string& leagueName) {
    // All stars go dark before the feature is tested, so that a locked player shows neither a
    // frame nor a star left from an earlier render.
    for (GameObject* star : Stars) {
        star->SetActive(false);
    }
    const bool unlocked = Feature::IsUnlocked(KnownETs::FeatureLeagues);
    SafeSetActive(Sprite, unlocked);
    if (!unlocked) {
        return;
    }
    SetFrame(leagueName);
    for (GameObject* star : Stars) {
        star->SetActive(star->Name() == leagueName);
    }
}

void LeagueProfileFrame::SetFrame(const std::string& leagueName) {
    // The frame's picture is optional in a layout. The stars are left alone here; Render sets
    // them.
    if (Sprite) {
        ShowLeagueAsset(*Sprite, "ProfileFrames", leagueName);
    }
}

// Where to scroll, from 0 at the bottom to 1 at the top, aiming at the tier after the move. Of 12
// tiers, index 5 gives 5/12, about 0.42; index 2 gives 0 and index 9 gives 1, since the ends are
// shown whole. Index 3 with a promotion aims at 4 and gives 0.33. A demotion takes precedence over
// a promotion.
float LeagueDivisionPyramidView::ScrollTarget(int index, int count, bool didPromote, bool didDemote) {
    const int aimed = didDemote ? index - 1 : didPromote ? index + 1 : index;
    if (aimed < 4) {
        return 0;
    }
    if (aimed > count - 4) {
        return 1;
    }
    return static_cast<float>(aimed) / static_cast<float>(count);
}

void LeagueDivisionPyramidView::ShowLeagueIcon(const std::string& leagueName) {
    // Icons are matched by their object names, so a name without an icon hides them all.
    for (GameObject* icon : LeagueIcons) {
        icon->SetActive(icon->Name() == leagueName);
    }
}

// With a result at hand the argument gives way to the completed league: the tiers are drawn as
// they were before the move, which AnimatePerformance then plays. Besides drawing, it leaves
// _scrollTo and the two league items for that animation.
void LeagueDivisionPyramidView::RenderLeagueTiers(std::string leagueName) {
    if (_performance) {
        leagueName = _performance->CompletedLeague;
    }
    const LeagueConfiguration* const configuration = LeagueViews::Configuration();
    const int current = LeagueViews::TierIndex(leagueName);
    const int count = configuration ? static_cast<int>(configuration->Tiers.size()) : 0;
    for (int index = 0; index < static_cast<int>(TierItems.size()); ++index) {
        LeagueTierListItem& item = *TierItems[index];
        // Items beyond the configured tiers are hidden; without a configuration that is all of
        // them.
        if (index >= count) {
            item.SetActive(false);
            continue;
        }
        item.SetActive(true);
        const std::string& id = configuration->Tiers[index].Id;
        SetTierState(item.tierStateSwitch.Get(), id);
        if (_performance) {
            // Separate tests, because a player who stayed has the same league in both, and both
            // pointers then name one item.
            if (id == _performance->NewLeague) {
                _myCurrentLeague = &item;
            }
            if (id == _performance->CompletedLeague) {
                _myLastLeague = &item;
            }
        }
        // The animation enlarges the trophies; one that was cut short would otherwise leave them
        // large.
        item.TrophyIconsContainer->SetScale(1);
        if (index == current) {
            _scrollTo = ScrollTarget(current, count, _performance && _performance->DidPromote,
                                     _performance && _performance->DidDemote);
            item.stateSwitch->SetState(TierLook::Current.Name());
        } else {
            item.stateSwitch->SetState((index > current ? TierLook::Next : TierLook::Prev).Name());
        }
    }
}

void LeagueDivisionPyramidView::SetScroll(float fromBottom) {
    if (ScrollRect) {
        // The pyramid's top comes first in its scroll view. A view that has just been made learns its length in
        // the next frame, so the position is set again then.
        ScrollRect->SetNormalizedPosition(1 - fromBottom);
        WrapErrors(ScrollOnceLaidOut(this, fromBottom));
    }
}

void LeagueDivisionPyramidView::RenderDivisions(const std::string& leagueName) {
    // Cleared before the tiers are drawn, or RenderLeagueTiers would use the old result's league
    // instead of the name given.
    _performance = nullptr;
    _myLastLeague = nullptr;
    _myCurrentLeague = nullptr;
    ShowLeagueIcon(leagueName);
    RenderLeagueTiers(leagueName);
    SetScroll(_scrollTo);
}

void LeagueDivisionPyramidView::RenderDivisions(LeagueRewardPtr performance) {
    _performance = std::move(performance);
    _myLastLeague = nullptr;
    _myCurrentLeague = nullptr;
    // Without a result the pyramid keeps what it shows, and AnimatePerformance returns at once.
    if (!_performance) {
        return;
    }
    // The icon already shows the new league, while the tiers below still show the completed one.
    ShowLeagueIcon(_performance->NewLeague);
    RenderLeagueTiers(_performance->NewLeague);
    // The season's first slide shows the pyramid too: it opens where the move will end.
    SetScroll(_scrollTo);
}

// Sets the position once, without the repeat in the next frame. The scroll view counts the other
// way round, so 0.25 from the bottom is set as 0.75.
void LeagueDivisionPyramidView::SetScrollNow(float fromBottom) {
    if (ScrollRect) {
        ScrollRect->SetNormalizedPosition(1 - fromBottom);
    }
}

// Moves the player's marker from the completed league to the new one. It needs RenderDivisions
// with a result first, and both leagues among the items; otherwise it returns without touching the
// scroll or the button. The fields are tested again after the waits, as another render may have
// cleared them or the view may be gone.
Task<> LeagueDivisionPyramidView::AnimatePerformance() {
    if (!_performance || !_myLastLeague || !_myCurrentLeague || !ScrollRect) {
        co_return;
    }
    // A copy of its own, since a new RenderDivisions during a wait replaces _performance.
    const LeagueRewardPtr performance = _performance;
    // No scrolling and no visible OK button while the marker moves; both come back in the last
    // step.
    ScrollCanvasGroup->SetInteractable(false);
    SafeSetAlpha(OkButtonCanvasGroup, 0);
    SetScroll(_scrollTo);
    co_await Delay(500ms);
    if (IsDestroyed() || !_myLastLeague || !_myCurrentLeague) {
        co_return;
    }
    // The place is read while the old marker still shows. The new league's own marker is then put
    // there, so that it seems to be one marker that travels.
    const Vector2 lastMarker = _myLastLeague->youContainer->WorldPosition();
    // Hidden before the other is shown: for a player who stayed, both are the same object, and the
    // reverse order would leave no marker.
    _myLastLeague->youContainer->SetActive(false);
    _myCurrentLeague->youContainer->SetActive(true);
    _myCurrentLeague->youContainer->SetWorldPosition(lastMarker);
    Tweens::Scale(*_myCurrentLeague->TrophyIconsContainer, TrophyScale, TrophySeconds);
    co_await DelaySeconds(MarkerPauseSeconds);
    // A player who stayed skips the move and goes straight to the shrinking of the trophies.
    if (performance->DidPromote || performance->DidDemote) {
        if (IsDestroyed() || !_myLastLeague || !_myCurrentLeague) {
            co_return;
        }
        // On a demotion the league left behind turns to Next before the marker sets off; on a
        // promotion the new league turns to Current only when the marker has arrived.
        if (performance->DidDemote) {
            _myLastLeague->stateSwitch->SetState(TierLook::Next.Name());
        }
        // The marker's target is zero, its anchored place within its own league's item.
        Tweens::AnchoredPosition(*_myCurrentLeague->youContainer, {}, MoveSeconds);
        co_await DelaySeconds(MoveSeconds);
        if (IsDestroyed() || !_myCurrentLeague) {
            co_return;
        }
        if (performance->DidPromote) {
            _myCurrentLeague->stateSwitch->SetState(TierLook::Current.Name());
        }
    }
    if (_myLastLeague && _myCurrentLeague) {
        // With a move this comes after 0.5 + 0.5 + 1.25 = 2.25 seconds of waits, without one after
        // 1 second; the button then takes 0.3 seconds to fade in.
        Tweens::Scale(*_myCurrentLeague->TrophyIconsContainer, 1, TrophySeconds);
        ScrollCanvasGroup->SetInteractable(true);
        if (OkButtonCanvasGroup) {
            Tweens::Fade(*OkButtonCanvasGroup, 1, OkFadeSeconds);
        }
    }
}

Task<bool> LeagueDivisionsDialog::Display() {
    return Open({AssetName}, {}, true);
}

void LeagueDivisionsDialog::Show() {
    if (MainAdBanner::Instance) {
        // Read before it is set: a banner that something else had already suppressed is not
        // released by Close.
        _isBannerSuppressed = MainAdBanner::Instance->Suppress();
        MainAdBanner::Instance->SetSuppress(true);
    }
    SetActive(true);
    // Not yet registered, there is no tier of mine: the pyramid then starts at the lowest.
    const LeagueTier* const tier = LeagueViews::CurrentTier();
    divisionsView->RenderDivisions(tier ? tier->Id : std::string());
    Stats::Count(StatsAction::leagues_view_divisions);
}

void LeagueDivisionsDialog::Close() {
    // Taken before the base class closes the dialog. A second Close then finds it closed and does
    // not lift a suppression that someone else has set since.
    const bool wasClosed = IsClosed();
    Dialog::Close();
    if (!wasClosed && !_isBannerSuppressed && MainAdBanner::Instance) {
        MainAdBanner::Instance->SetSuppress(false);
    }
}

void LeagueDivisionBaseItem::SetData(std::shared_ptr<LeagueDivisionCellData> data,
                                     Ref<LeagueDivisionView> containingView) {
    ContainingView = std::move(containingView);
    // Compared before the move empties the argument. The same data again only updates the view and
    // the index, and the cell is not filled anew.
    const bool isNew = data != Data;
    Data = std::move(data);
    CellIndex = Data ? Data->CellIndex : 0;
    if (isNew) {
        OnNewDataReceived();
    }
}

std::string LeagueDivisionLineItem::BonusText(float fraction) {
    // Written as a negation so that NaN also gives no text. A fraction of 0.15 becomes 15 percent
    // with a plus in front.
    if (!(fraction > 0)) {
        return {};
    }
    return "+" + Culture::Current().WholePercent(RoundToInt(fraction * 100.0f));
}

void LeagueDivisionLineItem::OnNewDataReceived() {
    // A breaker's data has no tier, and there is nothing to fill.
    if (!Data || !Data->Tier) {
        return;
    }
    const LeagueTier& tier = *Data->Tier;
    if (Badge) {
        Badge->Render(tier.Id);
    }
    if (Frame) {
        Frame->Render(tier.Id);
    }
    SetTierState(LeagueBadgeSwitch.Get(), tier.Id);
    // A tint that cannot be parsed leaves the background's colour as it is.
    if (const std::optional<Color> tint = TryParseHtmlColor(tier.TintColor)) {
        BackgroundImage->Set("color", *tint);
    }
    const std::string bonus = BonusText(tier.BonusRewardPercentage);
    // Set both ways, because a recycled cell may come from a tier that had a bonus.
    BonusPercentageContainer->SetActive(!bonus.empty());
    if (!bonus.empty()) {
        BonusPercentageLabel->SetText(bonus);
    }
}

void LeagueDivisionLineItemMe::OnNewDataReceived() {
    // The base comes first: it paints the tier's tint, which the player's own colour below must
    // cover.
    LeagueDivisionLineItem::OnNewDataReceived();
    PlayerProfile->SetupAsMe();
    BackgroundImage->Set("color", Setting<Color>("meColor"));
}

void LeagueDivisionView::Init() {
    // Both the dialog and RenderDivisions call this, and the source is set only the first time.
    if (!std::exchange(_isInitialised, true)) {
        Scroller->SetSource(this);
    }
}

// Builds the cells from the last configured tier to the first, with a breaker between neighbours.
// Tiers A, B and C become C, breaker, B, breaker, A: five cells for three tiers. Without a current
// tier of the player's, all are plain Tier cells.
void LeagueDivisionView::RenderDivisions(const std::vector<LeagueTier>& divisions) {
    Init();
    _cellData.clear();
    const LeagueTier* const mine = LeagueViews::CurrentTier();
    for (auto tier = divisions.rbegin(); tier != divisions.rend(); ++tier) {
        auto cell = std::make_shared<LeagueDivisionCellData>();
        cell->CellType = mine && tier->Id == mine->Id ? LeagueDivisionCellType::MyTier : LeagueDivisionCellType::Tier;
        cell->Tier = *tier;
        cell->View = this;
        _cellData.push_back(std::move(cell));
        if (std::next(tier) != divisions.rend()) {
            auto breaker = std::make_shared<LeagueDivisionCellData>();
            breaker->CellType = LeagueDivisionCellType::Breaker;
            breaker->View = this;
            _cellData.push_back(std::move(breaker));
        }
    }
    // Comes after the cells are complete, as the scroller draws on them for prefabs, sizes and
    // views.
    Scroller->ReloadData(0);
}

const Prefab& LeagueDivisionView::GetCellPrefab(int dataIndex) const {
    // An index out of range still gets a prefab, since a reference must be returned.
    if (dataIndex < 0 || dataIndex >= static_cast<int>(_cellData.size())) {
        return BreakerCell;
    }
    switch (_cellData[dataIndex]->CellType) {
    case LeagueDivisionCellType::Tier:
        return PlayerCell;
    case LeagueDivisionCellType::MyTier:
        return MyCell;
    default:
        return BreakerCell;
    }
}

// Cells of one type share one height. The first of its type is measured on a sample made for the
// purpose and destroyed at once, and the result is kept in _cellHeights. If no sample can be made,
// 0 is kept for that type.
float LeagueDivisionView::GetCellViewSize(int dataIndex) {
    if (dataIndex < 0 || dataIndex >= static_cast<int>(_cellData.size())) {
        return 0;
    }
    const LeagueDivisionCellType type = _cellData[dataIndex]->CellType;
    if (!_cellHeights.contains(type)) {
        const Ref<LeagueDivisionBaseItem> sample = GetCellPrefab(dataIndex).Instantiate<LeagueDivisionBaseItem>(*this);
        _cellHeights[type] = sample ? sample->GetCellHeight(*_cellData[dataIndex]) : 0;
        if (sample) {
            sample->DestroyImmediate();
        }
    }
    return _cellHeights[type];
}

Ref<ListCell> LeagueDivisionView::GetCellView(RecyclingList& list, int dataIndex) {
    const Ref<LeagueDivisionBaseItem> cell = list.GetCellView<LeagueDivisionBaseItem>(GetCellPrefab(dataIndex));
    // The index is written into the data first, because SetData copies it from there into the
    // cell.
    _cellData.at(dataIndex)->CellIndex = dataIndex;
    cell->SetData(_cellData.at(dataIndex), this);
    return cell;
}

Task<bool> OldLeagueDivisionsDialog::Display() {
    return Open({AssetName}, {}, true);
}

void OldLeagueDivisionsDialog::Show() {
    if (MainAdBanner::Instance) {
        _isBannerSuppressed = MainAdBanner::Instance->Suppress();
        MainAdBanner::Instance->SetSuppress(true);
    }
    SetActive(true);
    LeagueDivisionList->Init();
    const LeagueConfiguration* const configuration = LeagueViews::Configuration();
    // Without a configuration the list gets no tiers and shows empty.
    LeagueDivisionList->RenderDivisions(configuration ? configuration->Tiers : std::vector<LeagueTier>{});
    Stats::Count(StatsAction::leagues_view_divisions);
}

void OldLeagueDivisionsDialog::Close() {
    // As in the pyramid's dialog, only the Close that really closes it gives the banner back, and
    // only if the banner was not suppressed before Show.
    const bool wasClosed = IsClosed();
    Dialog::Close();
    if (!wasClosed && !_isBannerSuppressed && MainAdBanner::Instance) {
        MainAdBanner::Instance->SetSuppress(false);
    }
}

} // namespace glimmer
