/*
 * Turns a league board into list rows, draws them, and can show the player moving from the place
 * last seen to the real one. LeagueRows::Build makes one shared row object per record plus
 * breakers at the zone edges; the view keeps these and hands them to recycled cells through
 * GetCellView and SetData. A render that includes the player's row stores its rank in a counter. A
 * later render with usePlayersLast reads that counter to draw the old place, which gives
 * AnimatePlayerToSpot a move to play; it ends by rendering the real board. Ranks count from 0 and
 * gain 1 only for display.
 */
#include "ui/leagues/LeagueList.h"

#include "base/AssetManager.h"
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/TimeFormat.h"
#include "base/localization/Loc.h"
#include "commands/account/FlagCommands.h"
#include "common/Culture.h"
#include "engine/animation/Tween.h"
#include "engine/core/Logger.h"
#include "engine/core/Waits.h"
#include "player/Player.h"
#include "services/social/SocialManager.h"
#include "simulation/Enqueue.h"
#include "ui/friends/FriendsListManager.h"
#include "ui/helpers/SafeSet.h"
#include "ui/leagues/LeagueViews.h"
#include "ui/widgets/profile/PlayerProfileWidget.h"

namespace glimmer {
namespace {

constexpr Logger Log{"LeagueListView"};

constexpr float MyRowScale = 1.05f;
constexpr float LiftedScale = 1.1f;
constexpr float LiftSeconds = 0.5f;
constexpr float SlideSeconds = 1.0f;
constexpr float MakeRoomSeconds = 0.5f;
constexpr float RankPopScale = 1.3f;
constexpr float RankPopSeconds = 1.0f;

// Later prize tiers draw slightly smaller icons; a name other than the three listed gets the
// smallest scale, 0.85. The match is on the whole name, so the caller passes it through
// LeagueViews::AssetName first.
float RewardIconScale(std::string_view iconPrefab) {
    if (iconPrefab == "LeaguePrizeTierIcon0") {
        return 1.0f;
    }
    if (iconPrefab == "LeaguePrizeTierIcon1") {
        return 0.95f;
    }
    return iconPrefab == "LeaguePrizeTierIcon2" ? 0.9f : 0.85f;
}

// Null for a null cell and for a cell of another kind, such as a breaker, so callers test the
// result instead of the row's type.
Ref<LeagueLeaderboardCell> AsRow(const Ref<ListCell>& cell) {
    return Ref<LeagueLeaderboardCell>(dynamic_cast<LeagueLeaderboardCell*>(cell.Get()));
}

/// How many points a goal is away, in the words and figures of the player's language.
std::string PointsMessage(const std::string& key, int points) {
    return Loc::alize(Loc::TakesSingular(points) ? key + "_singular" : key, {{"score", FormatGrouped(points)}});
}

} // namespace

GLIMMER_SCRIPT(LeagueLeaderboardCell);
GLIMMER_SCRIPT(LeagueBreakerListItem);
GLIMMER_SCRIPT(LeagueListView);

namespace LeagueRows {

// Expects records in board order, as zones go by index and not by Rank. With 10 records, StayCount
// 7 and PromotionCount 2, promotedBelow is 3 and demotedFrom is 9: records 0 to 2 are in the
// promotion range and records 8 and 9 in the demotion range.
std::vector<LeagueRow> Build(const std::vector<EventLeaderboardMember>& records, const ProfileMap& profiles,
                             const LeagueTier& tier, int64_t myId, LeagueRow* ownRow) {
    // A negative count could make demotedFrom negative, and the breaker would then be inserted
    // before the start of the vector.
    if (tier.StayCount < 0 || tier.PromotionCount < 0) {
        throw std::invalid_argument(fmt::format("The league tier {} has a zone of fewer than no places", tier.Id));
    }
    const int count = static_cast<int>(records.size());
    const int promotedBelow = count - tier.StayCount;
    const int demotedFrom = tier.StayCount + tier.PromotionCount;
    std::vector<LeagueRow> rows;
    // Two more than the records, for the breakers, so the inserts below don't reallocate.
    rows.reserve(records.size() + 2);
    for (int index = 0; index < count; ++index) {
        const EventLeaderboardMember& record = records[index];
        auto row = std::make_shared<LeagueLeaderboardCellData>(nullptr, LeagueListItemDataType::Player);
        row->Record = record;
        row->LeagueTier = tier;
        // A record without a loaded profile still gets its row; the cell then draws it without a
        // reward.
        if (const auto profile = profiles.find(record.PlayerId); profile != profiles.end()) {
            row->LoadedProfile = profile->second;
        }
        row->PromotionRange = promotedBelow > 0 && index < promotedBelow;
        // One less than demotedFrom because the promotion breaker, inserted first, moves the later
        // rows down by one. In the example above the second breaker goes in at row 9, which is
        // just before record 8.
        row->DemotionRange = demotedFrom < count && index >= demotedFrom - 1;
        // Shares the row object with the list instead of copying it. ownRow is left as it was when
        // the player isn't among the records.
        if (record.PlayerId == myId && ownRow) {
            *ownRow = row;
        }
        rows.push_back(std::move(row));
    }
    if (promotedBelow > 0) {
        auto breaker = std::make_shared<LeagueLeaderboardCellData>(nullptr, LeagueListItemDataType::Breaker);
        breaker->IsPromotionTier = true;
        rows.insert(rows.begin() + std::min(promotedBelow, static_cast<int>(rows.size())), std::move(breaker));
    }
    // This can hold only when promotedBelow is above 0, since neither count is negative, so the
    // promotion breaker is already in place. The order of the two inserts matters: demotedFrom
    // counts that breaker as a row.
    if (demotedFrom < count) {
        auto breaker = std::make_shared<LeagueLeaderboardCellData>(nullptr, LeagueListItemDataType::Breaker);
        rows.insert(rows.begin() + std::min(demotedFrom, static_cast<int>(rows.size())), std::move(breaker));
    }
    return rows;
}

// Picks one message, in this order: season over, first place, points to first, points to leave the
// current zone, then the generic text. It's empty without an own row that has both a record and a
// tier.
std::string StatusMessage(const std::vector<LeagueRow>& rows, const LeagueRow& ownRow, bool seasonOver) {
    if (!ownRow || !ownRow->Record || !ownRow->LeagueTier) {
        return {};
    }
    const EventLeaderboardMember& me = *ownRow->Record;
    // Nothing is left to climb: where the player finished.
    if (seasonOver) {
        return Loc::alize("leagues_final_place_message", {{"rank", StringUtils::GetOrdinal(me.Rank + 1)}});
    }
    if (ownRow->PromotionRange) {
        if (me.Rank == 0) {
            return Loc::alize("leagues_first_place_message");
        }
        // Level with first place, a point more takes it.
        const LeagueRow& first = rows.front();
        // With 500 points in first place and 470 of mine this gives 30; level scores give 0, which
        // is raised to 1.
        const int toFirst = std::max(first && first->Record ? first->Record->Score - me.Score : 0, 1);
        return PointsMessage("leagues_points_to_first_message", toFirst);
    }
    // The row to pass is the last one inside the promotion zone, or the last one above the demotion zone; passing
    // the first row outside either leaves the player where they are. A tie may not be enough, so one point more.
    const bool demoted = ownRow->DemotionRange;
    const auto isTarget = [demoted](const LeagueRow& row) {
        return row && row->Record && (demoted ? !row->DemotionRange : row->PromotionRange);
    };
    // Searched from the bottom up, so the first hit is the lowest row of the wanted zone. Breakers
    // carry no record and are passed over.
    const auto target = std::ranges::find_if(rows.rbegin(), rows.rend(), isTarget);
    if (target != rows.rend()) {
        const int needed = (*target)->Record->Score - me.Score + 1;
        // A target at 320 against my 300 needs 21. If the player's score is already above the
        // target's, the count drops below 1 and the generic message is used instead.
        if (needed >= 1) {
            return PointsMessage(demoted ? "leagues_demotion_message" : "leagues_promotion_message", needed);
        }
    }
    return Loc::alize("leagues_generic_message");
}

// Rewrites the list as if the player stood at playerRank with playerScoreOffset fewer points,
// keeping ranks gapless. Expects records sorted by rank. With ranks 0 to 4, the player at 1 and
// playerRank 3, the old ranks 2, 3 and 4 become 1, 2 and 3; the player goes in at 3 and the one
// who held 3 moves back to 4.
void ModifyRecordsSoPlayerIsAtGivenRank(int playerRank, std::vector<EventLeaderboardMember>& records,
                                        const EventLeaderboardMember& me, int playerScoreOffset) {
    bool removed = false;
    for (auto record = records.begin(); record != records.end();) {
        if (!removed && record->PlayerId == me.PlayerId) {
            record = records.erase(record);
            removed = true;
            continue;
        }
        // Rows after the removed one close the gap. If the player wasn't in the list, nothing
        // shifts here and the insertion below simply adds a row.
        if (removed) {
            EventLeaderboardMember moved = record->Clone();
            moved.Rank -= 1;
            *record = moved;
        }
        ++record;
    }
    EventLeaderboardMember mine = me.Clone();
    mine.Rank = playerRank;
    mine.Score = me.Score - playerScoreOffset;
    const auto at = std::ranges::find_if(records, [&](const auto& record) { return record.Rank >= playerRank; });
    // Everyone left ranks above playerRank, so the player goes last and no rank needs to shift.
    // The given rank is kept even if it leaves a gap.
    if (at == records.end()) {
        records.push_back(mine);
        return;
    }
    const auto inserted = records.insert(at, mine);
    for (auto record = std::next(inserted); record != records.end(); ++record) {
        EventLeaderboardMember moved = record->Clone();
        moved.Rank += 1;
        *record = moved;
    }
}

std::string_view RankState(int rank) {
    switch (rank) {
    case 0:
        return LeagueLeaderboardCell::Rank::First.Name();
    case 1:
        return LeagueLeaderboardCell::Rank::Second.Name();
    case 2:
        return LeagueLeaderboardCell::Rank::Third.Name();
    default:
        return LeagueLeaderboardCell::Rank::Other.Name();
    }
}

} // namespace LeagueRows

// Redraws only when given a different row object, compared by pointer. Changing a field of a row
// already shown doesn't redraw it; RenderLeaderboard gets its redraw because Build makes new row
// objects each time.
void BaseLeagueItem::SetData(LeagueRow data, Ref<LeagueListView> containingView) {
    ContainingView = std::move(containingView);
    const bool isNew = data != Data;
    Data = std::move(data);
    CellIndex = Data ? Data->CellIndex : 0;
    if (isNew) {
        OnNewDataReceived();
    }
}

// Cells are recycled, so whatever an earlier row or animation left behind has to be reset here as
// well as the new values set.
void LeagueLeaderboardCell::OnNewDataReceived() {
    _currData = Data;
    if (!_currData) {
        return;
    }
    const int64_t pid = _currData->Record ? _currData->Record->PlayerId : -1;
    // The created icon belongs to the previous player; it goes at once, even if the new row turns
    // out to have no reward.
    if (pid != _currPid && _rewardIcon) {
        _rewardIcon->DestroyImmediate();
        _rewardIcon = nullptr;
    }
    _currRecord = _currData->Record;
    _currPid = pid;
    // AnimatePlayerToSpot hides and shifts Content. The tweens are killed first, or one still
    // running would move the content again after this reset.
    if (Content) {
        Tweens::Kill(*Content);
        Content->SetAlpha(1);
        Content->SetAnchoredPosition({});
    }

    const bool isMine = _currPid == LeagueViews::MyId();
    SafeSetActive(MeBackground, isMine);
    SafeSetActive(NormalBackground, !isMine);
    SafeSetScale(ItemContainer, isMine ? MyRowScale : 1.0f);
    SafeSetActive(PromotionBackground, false);
    SafeSetActive(DemotionBackground, false);
    SafeSetActive(PromotionIcon, _currData->PromotionRange);
    SafeSetActive(DemotionIcon, _currData->DemotionRange);
    // The player's own row keeps its own background in either zone and shows the zone by icon
    // alone. Promotion wins if a row has both ranges.
    if (!isMine && (_currData->PromotionRange || _currData->DemotionRange)) {
        SafeSetActive(NormalBackground, false);
        SafeSetActive(_currData->PromotionRange ? PromotionBackground : DemotionBackground, true);
    }

    // A row without a record is drawn as rank 0, which shows as 1, with a score of 0.
    const int rank = _currRecord ? _currRecord->Rank : 0;
    SafeSetText(Ranklabels, FormatGrouped(rank + 1));
    if (RankSwitch) {
        RankSwitch->SetState(LeagueRows::RankState(rank));
    }
    SafeSetText(ScoreLabel, FormatGrouped(_currRecord ? _currRecord->Score : 0));

    // Without a profile the widget is set up with a null one, so that it doesn't keep the previous
    // player's, and the reward is hidden.
    if (!_currData->LoadedProfile) {
        SafeSetActive(RewardState, false);
        if (PlayerProfile) {
            PlayerProfile->Setup(PlayerProfilePtr());
        }
        return;
    }
    if (PlayerProfile) {
        if (_currData->LoadedProfile->IsMe()) {
            PlayerProfile->SetupAsMe();
        } else {
            PlayerProfile->Setup(_currData->LoadedProfile);
        }
    }
    RenderReward(*_currData);
}

// Needs data.Record whenever the tier has a reward structure; Build sets the record on each player
// row. The prize is looked up by the rank from 0, not the rank shown.
void LeagueLeaderboardCell::RenderReward(const LeagueLeaderboardCellData& data) {
    if (!data.LeagueTier || !data.LeagueTier->RewardStructure) {
        return;
    }
    const EventRewardTier* const prize = data.LeagueTier->RewardStructure->GetRewardForPosition(data.Record->Rank);
    if (!prize) {
        SafeSetActive(RewardState, false);
        return;
    }
    SafeSetActive(QuantityContainer, !prize->HideQuantity);
    // A prize named outside the packaged icons shows none.
    const std::string icon = LeagueViews::Asset("Icons", prize->IconPrefab);
    if (prize->Rewards.empty() || icon.empty()) {
        SafeSetActive(RewardState, false);
        return;
    }
    SafeSetActive(RewardState, true);
    BeginLoadRewardIcon(icon, RewardIconScale(LeagueViews::AssetName(prize->IconPrefab)));
    // Only the first reward's amount is shown; the check above ensures there is one.
    SafeSetText(RewardLabel, FormatGrouped(prize->Rewards.front().grant_amount()));
}

// Layouts come in two kinds: one with an image that takes the icon by path, and one with a
// container in which an asset is created. imageScale applies only to the image. The created asset
// is kept in _rewardIcon so that the next one can replace it.
void LeagueLeaderboardCell::BeginLoadRewardIcon(const std::string& iconPrefab, float imageScale) {
    if (RewardImage) {
        RewardImage->SetScale(imageScale);
        game::AssetRef asset;
        asset.set_path(iconPrefab);
        SafeSetIcon(RewardImage, asset);
        return;
    }
    if (!RewardContainer) {
        return;
    }
    if (_rewardIcon) {
        _rewardIcon->DestroyImmediate();
    }
    _rewardIcon = ServiceLocator::AssetManager->CreateAsset(iconPrefab, *RewardContainer);
    if (_rewardIcon) {
        _rewardIcon->StretchOverParent();
    }
}

void LeagueLeaderboardCell::SetScore(int score) {
    SafeSetText(ScoreLabel, FormatGrouped(score));
}

void LeagueLeaderboardCell::OnClicked() {
    if (!Setting<bool>("disableClick") && FriendsListManager::IsFeatureUnlocked() && PlayerProfile) {
        PlayerProfile->OnClicked();
    }
}

void LeagueBreakerListItem::OnNewDataReceived() {
    const bool promotion = Data && Data->IsPromotionTier;
    PromotionState->SetActive(promotion);
    DemotionState->SetActive(!promotion);
}

// Runs at the start of each render too, so callers needn't call it first; the flag makes the
// source be set once.
void LeagueListView::Init() {
    if (!std::exchange(_isInitialised, true)) {
        Scroller->SetSource(this);
    }
}

// Draws the given records as they stand, whether real or altered to show an earlier place. A null
// tier leaves the view with no rows, as zones and prizes can't be worked out without one.
void LeagueListView::RenderLeaderboard(const std::vector<EventLeaderboardMember>& records,
                                       const ProfileMap& loadedProfiles, const LeagueTier* tier, bool seasonOver) {
    Init();
    _cellData.clear();
    if (!tier) {
        return;
    }
    LeagueRow ownRow;
    _cellData = LeagueRows::Build(records, loadedProfiles, *tier, LeagueViews::MyId(), &ownRow);
    const Ref<LeagueListView> self = this;
    for (const LeagueRow& row : _cellData) {
        row->ContainingView = self;
    }
    // Stores the rank that was drawn, not the board's. A render at the old place therefore stores
    // the old rank again, and the real one is stored by the render that ends the animation.
    if (ownRow) {
        WrapErrors(
            Enqueue(SetCounterCommand::Create({.Counter = LastSeenRankCounter, .Amount = ownRow->Record->Rank})));
    }
    Scroller->ReloadData();
    if (BadgeSwitch) {
        // The badge switch is changed only if it has a state named after the tier's id; otherwise
        // it keeps its present state.
        if (const LeagueTier* const current = LeagueViews::CurrentTier();
            current && BadgeSwitch->HasState(current->Id)) {
            BadgeSwitch->SetState(current->Id);
        }
    }
    if (MessageLabel) {
        MessageLabel->SetText(ownRow ? LeagueRows::StatusMessage(_cellData, ownRow, seasonOver) : std::string());
    }
}

// Loads the profiles, then draws the board, either as it is or with the player put back at the
// last seen rank and playerScoreOffset points lower. usingPlayersLast records which was drawn, and
// AnimatePlayerToSpot does nothing unless it is set.
Task<> LeagueListView::RenderLeaderboard(int playerScoreOffset, bool usePlayersLast) {
    usingPlayersLast = false;
    const std::shared_ptr<EventLeaderboard> board = LeagueViews::Leaderboard();
    // A copy, since ModifyRecordsSoPlayerIsAtGivenRank reorders the list and the shared board must
    // keep the real places for the animation.
    std::vector<EventLeaderboardMember> records = board ? board->Members : std::vector<EventLeaderboardMember>{};
    std::vector<int64_t> ids;
    for (const EventLeaderboardMember& record : records) {
        ids.push_back(record.PlayerId);
    }
    const ProfileMap profiles = co_await ServiceLocator::Social->Profiles()->LoadPlayerProfiles(std::move(ids));
    const LeagueTier* const tier = LeagueViews::CurrentTier();
    if (!tier) {
        Log.Error("Failed to find current tier");
    }
    const auto& counters = GameState::Player->Record().counters();
    const auto lastSeen = counters.find(LastSeenRankCounter);
    // A player with no stored rank has no earlier place to start from, so the real board is drawn.
    if (usePlayersLast && lastSeen != counters.end() && board && board->Me) {
        LeagueRows::ModifyRecordsSoPlayerIsAtGivenRank(lastSeen->second, records, *board->Me, playerScoreOffset);
        usingPlayersLast = true;
    }
    RenderLeaderboard(records, profiles, tier);
    ScrollToMyPosition(true);
}

// Matches by the loaded profile, not the record, so it gives -1 while the player's profile is
// missing, even if the row is in the list.
int LeagueListView::MyRowIndex() const {
    const int64_t me = LeagueViews::MyId();
    for (int index = static_cast<int>(_cellData.size()) - 1; index >= 0; --index) {
        const LeagueRow& row = _cellData[index];
        if (row->DataType == LeagueListItemDataType::Player && row->LoadedProfile &&
            row->LoadedProfile->PlayerId == me) {
            return index;
        }
    }
    return -1;
}

void LeagueListView::ScrollToMyPosition(bool immediate) {
    const int index = MyRowIndex();
    if (index < 0) {
        return;
    }
    if (immediate) {
        // The two offsets of 0.5 bring the middle of the row to the middle of the viewport.
        WrapErrors(Scroller->JumpToDataIndex(index, {.ScrollerOffset = 0.5f, .CellOffset = 0.5f}));
    } else {
        WrapErrors(DelayScroll(index, 0.2f, 0.5f, 0.5f, 0.5f));
    }
}

Task<> LeagueListView::DelayScroll(int index, float delay, float scrollerOffset, float cellOffset, float scrollTime) {
    co_await DelaySeconds(delay);
    // The view may be destroyed during the wait, and Scroller must not be used after that.
    if (IsDestroyed()) {
        co_return;
    }
    co_await Scroller->JumpToDataIndex(index, {.ScrollerOffset = scrollerOffset,
                                               .CellOffset = cellOffset,
                                               .Duration = scrollTime,
                                               .Easing = Ease::InOutCubic});
}

// Distance from the top of the content to the top of row index. With padding 10, spacing 5, a row
// of 100 and a breaker of 40, row 2 starts at 10 + 105 + 45 = 160. The cast is needed because
// GetCellViewSize fills the height cache.
float LeagueListView::RowStart(int index) const {
    const float spacing = Scroller->Get<float>("spacing");
    float start = Scroller->Get<float>("padding");
    for (int row = 0; row < index && row < static_cast<int>(_cellData.size()); ++row) {
        start += const_cast<LeagueListView*>(this)->GetCellViewSize(row) + spacing;
    }
    return start;
}

// Plays the move from the drawn place to the board's: lift a copy of the row, slide it while the
// list scrolls, push the rows below down, drop the copy, then draw the real board. Needs a
// preceding render with usePlayersLast that found a stored rank. After each wait it checks that
// the view still exists.
Task<> LeagueListView::AnimatePlayerToSpot() {
    const std::shared_ptr<EventLeaderboard> board = LeagueViews::Leaderboard();
    if (!usingPlayersLast || !board || !board->Me) {
        co_return;
    }
    const int64_t me = LeagueViews::MyId();
    int source = -1;
    int target = -1;
    for (int index = 0; index < static_cast<int>(_cellData.size()); ++index) {
        const LeagueRow& row = _cellData[index];
        if (!row->Record) {
            continue;
        }
        if (row->Record->PlayerId == me) {
            source = index;
        } else if (target < 0 && row->Record->Rank >= board->Me->Rank) {
            target = index;
        }
    }
    // source == target - 1 means my row already stands directly above the target, so there is no
    // move to show.
    if (source < 0 || target < 0 || source == target - 1) {
        co_return;
    }
    const Ref<LeagueLeaderboardCell> sourceCell = AsRow(Scroller->GetCellViewAtDataIndex(source));
    // The list has no cell for my row, so there is nothing to lift from.
    if (!sourceCell) {
        co_return;
    }
    // The lifted row is a fresh copy of the row's cell, laid over the list where the row stands.
    const Ref<LeagueLeaderboardCell> copy = PlayerCell.Instantiate<LeagueLeaderboardCell>(*this);
    if (!copy) {
        co_return;
    }
    copy->SetActive(true);
    copy->SetData(_cellData[source], this);
    // The row lifts with the score that it now has, as the caller may have set it on the row's cell.
    copy->SetScore(board->Me->Score);
    copy->SetSize(sourceCell->Size());
    copy->SetWorldPosition(sourceCell->WorldPosition());
    if (sourceCell->Content) {
        // Hides the original but keeps its space in the list, so the copy seems to be lifted out
        // of it.
        sourceCell->Content->SetAlpha(0);
    }
    // Read before the first wait, as the list may reuse this cell for another row once it scrolls.
    const float half = sourceCell->Size().Y / 2;

    co_await Tweens::Scale(*copy, LiftedScale, LiftSeconds).SetEase(Ease::OutCubic);
    if (IsDestroyed() || !copy) {
        co_return;
    }
    const float pos = RowStart(target);
    const float viewport = Scroller->ViewportLength();
    const float content = Scroller->MaxScrollPosition() + viewport;
    // Where the middle of the target row will be below the viewport's top once the list has
    // scrolled. With a viewport of 800, content of 3000 and a row of 100: a start of 100 can't be
    // centred and gives 150; 1500 is centred and gives 400; 2800 is held by the end of the content
    // and gives 800 - 200 + 50 = 650.
    float fromTop = pos + half;
    if (pos + half / 2 > content - viewport / 2) {
        fromTop = viewport - (content - pos) + half;
    } else if (pos + half / 2 >= viewport / 2) {
        fromTop = viewport / 2;
    }
    const Rect list = Scroller->WorldRect();
    const float listTop = list.Center().Y + list.Size.Y / 2;
    // World Y grows upwards, so the distance is taken from the list's top. The slide and the
    // scroll share duration and easing, which makes the copy and its target place arrive together.
    Tweens::WorldY(*copy, listTop - fromTop, SlideSeconds).SetEase(Ease::InOutCubic);
    co_await Scroller->JumpToDataIndex(
        target, {.ScrollerOffset = 0.5f, .CellOffset = 0.5f, .Duration = SlideSeconds, .Easing = Ease::InOutCubic});
    if (IsDestroyed()) {
        co_return;
    }

    const float spacing = Scroller->Get<float>("spacing");
    // Opens a gap at the target by moving the content of each visible row from there down by one
    // place. The first row without a cell is past the visible part and ends the loop.
    for (int index = target; index < static_cast<int>(_cellData.size()); ++index) {
        const Ref<ListCell> visible = Scroller->GetCellViewAtDataIndex(index);
        if (!visible) {
            break;
        }
        // Breakers stay put: they mark a number of places, not particular players.
        if (_cellData[index]->DataType == LeagueListItemDataType::Breaker) {
            continue;
        }
        const Ref<LeagueLeaderboardCell> cell = AsRow(visible);
        if (!cell || !cell->Content) {
            continue;
        }
        float extra = 0;
        // A row just above a breaker has to cross it. With rows of 100, spacing 5 and a breaker of
        // 40, it moves 150 down, where other rows move 105.
        if (index + 1 < static_cast<int>(_cellData.size()) &&
            _cellData[index + 1]->DataType == LeagueListItemDataType::Breaker) {
            extra = GetCellViewSize(index + 1) + spacing;
        }
        Tweens::AnchoredY(*cell->Content, -(extra + cell->Content->Size().Y + spacing), MakeRoomSeconds)
            .SetEase(Ease::OutCubic);
    }
    if (copy) {
        co_await Tweens::Scale(*copy, 1.0f, LiftSeconds).SetEase(Ease::InCubic);
    }
    if (copy) {
        copy->DestroyImmediate();
    }
    if (IsDestroyed()) {
        co_return;
    }
    // Replaces the shifted cells with the real order, stores the real rank as last seen, and
    // clears usingPlayersLast so that another call has nothing to play.
    WrapErrors(RenderLeaderboard(0, false));
    if (const Ref<ListCell> arrived = Scroller->GetCellViewAtDataIndex(target)) {
        if (const Ref<LeagueLeaderboardCell> cell = AsRow(arrived); cell && cell->RankContainer) {
            cell->RankContainer->SetScale(RankPopScale);
            Tweens::Scale(*cell->RankContainer, 1.0f, RankPopSeconds).SetEase(Ease::InCubic);
        }
    }
}

// Draws the board at once, with no profiles to wait for: rewards are hidden and MyRowIndex finds
// no row.
void LeagueListView::TestRenderLeaderboard() {
    const std::shared_ptr<EventLeaderboard> board = LeagueViews::Leaderboard();
    RenderLeaderboard(board ? board->Members : std::vector<EventLeaderboardMember>{}, {}, LeagueViews::CurrentTier());
}

// Stages a climb from rank 44 to 39, shown as 45 to 40, with the old row 200 points lower. It
// writes the test rank into the shared board itself, both in Members and in Me, and overwrites the
// stored rank.
Task<> LeagueListView::TestTheThing() {
    const std::shared_ptr<EventLeaderboard> board = LeagueViews::Leaderboard();
    if (!board || !board->Me) {
        co_return;
    }
    constexpr int TestRank = 39;
    for (EventLeaderboardMember& member : board->Members) {
        if (member.PlayerId == board->Me->PlayerId) {
            member.Rank = TestRank;
        }
    }
    board->Me->Rank = TestRank;
    // Awaited because the render that follows reads this counter to find the old place.
    co_await Enqueue(SetCounterCommand::Create({.Counter = LastSeenRankCounter, .Amount = 44}));
    co_await RenderLeaderboard(200, true);
    co_await Delay(1s);
    if (!IsDestroyed()) {
        co_await AnimatePlayerToSpot();
    }
}

// Null when the player's profile isn't loaded, or when the list gives no player cell for the row.
Ref<LeagueLeaderboardCell> LeagueListView::GetPlayerCell() const {
    const int64_t me = LeagueViews::MyId();
    for (int index = 0; index < static_cast<int>(_cellData.size()); ++index) {
        const LeagueRow& row = _cellData[index];
        if (row->DataType == LeagueListItemDataType::Player && row->LoadedProfile &&
            row->LoadedProfile->PlayerId == me) {
            const Ref<ListCell> cell = Scroller->GetCellViewAtDataIndex(index);
            return AsRow(cell);
        }
    }
    return nullptr;
}

void LeagueListView::Update() {
    SafeSetText(TimerLabel, LeagueViews::TimeLeftText(Loc::alize("leagues_time_soon")));
}

// An index out of range gets the breaker's prefab, so a reference can be returned in each case.
const Prefab& LeagueListView::GetCellPrefab(int dataIndex) const {
    if (dataIndex < 0 || dataIndex >= static_cast<int>(_cellData.size()) ||
        _cellData[dataIndex]->DataType == LeagueListItemDataType::Breaker) {
        return BreakerCell;
    }
    return PlayerCell;
}

// Heights are kept per row type, not per row: the first row of a type is measured on a temporary
// cell, which is then destroyed, and the others reuse the result. Rows of one type must therefore
// be equally high. A sample that can't be created counts as 0.
float LeagueListView::GetCellViewSize(int dataIndex) {
    if (dataIndex < 0 || dataIndex >= static_cast<int>(_cellData.size())) {
        return 0;
    }
    const LeagueListItemDataType type = _cellData[dataIndex]->DataType;
    if (!_cellHeights.contains(type)) {
        const Ref<BaseLeagueItem> sample = GetCellPrefab(dataIndex).Instantiate<BaseLeagueItem>(*this);
        _cellHeights[type] = sample ? sample->GetCellHeight(*_cellData[dataIndex]) : 0;
        if (sample) {
            sample->DestroyImmediate();
        }
    }
    return _cellHeights[type];
}

Ref<ListCell> LeagueListView::GetCellView(RecyclingList& list, int dataIndex) {
    const Ref<BaseLeagueItem> cell = list.GetCellView<BaseLeagueItem>(GetCellPrefab(dataIndex));
    // Set before SetData, which copies the index from the row into the cell.
    _cellData.at(dataIndex)->CellIndex = dataIndex;
    cell->SetData(_cellData.at(dataIndex), this);
    return cell;
}

} // namespace glimmer
