#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Element.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "services/social/PlayerProfile.h"
#include "services/social/ProfileManager.h"
#include "services/social/events/EventRecords.h"
#include "services/social/leagues/LeagueConfiguration.h"

#include <map>
#include <optional>
#include <vector>

namespace glimmer {

class LeagueListView;
class PlayerProfileWidget;

enum class LeagueListItemDataType { Player = 0, Breaker = 1 };

/// One entry of a league's list: a member's row, or a separator that closes the promotion zone or opens the
/// demotion zone.
struct LeagueLeaderboardCellData {
    LeagueLeaderboardCellData() = default;
    LeagueLeaderboardCellData(Ref<LeagueListView> containingView, LeagueListItemDataType type)
        : ContainingView(std::move(containingView)), DataType(type) {}

    /// None for a breaker.
    std::optional<EventLeaderboardMember> Record;
    PlayerProfilePtr LoadedProfile;
    /// The tier whose zones and prizes apply; none for rows that no tier prices.
    std::optional<glimmer::LeagueTier> LeagueTier;
    Ref<LeagueListView> ContainingView;
    LeagueListItemDataType DataType = LeagueListItemDataType::Player;
    /// Breakers only: the separator below the promotion zone, else the one above the demotion zone.
    bool IsPromotionTier = false;
    int CellIndex = 0;
    bool PromotionRange = false;
    bool DemotionRange = false;
};

using LeagueRow = std::shared_ptr<LeagueLeaderboardCellData>;

/// The rules of the list that need no screen.
namespace LeagueRows {

/// The rows of a board: a row per record, in order, with the zones of the tier marked and its two breakers put in.
/// `ownRow` is set to the row of `myId`, if there is one.
std::vector<LeagueRow> Build(const std::vector<EventLeaderboardMember>& records, const ProfileMap& profiles,
                             const LeagueTier& tier, int64_t myId, LeagueRow* ownRow = nullptr);

/// The message above the list for my row among `rows`: how far first place, the promotion zone or safety is, or
/// the generic cheer; once the season is over, the place where I finished. Empty without a row of mine.
std::string StatusMessage(const std::vector<LeagueRow>& rows, const LeagueRow& ownRow, bool seasonOver = false);

/// Moves my record to `playerRank`, with `playerScoreOffset` taken off my score, renumbering the records around it.
/// Changed records are copies; `me` is the board's own record.
void ModifyRecordsSoPlayerIsAtGivenRank(int playerRank, std::vector<EventLeaderboardMember>& records,
                                        const EventLeaderboardMember& me, int playerScoreOffset);

/// The cell template of a rank: "1", "2" or "3" for the first three, "4" for the rest.
std::string_view RankState(int rank);

} // namespace LeagueRows

/// A cell of a league's recycling list.
class BaseLeagueItem : public ListCell {
public:
    virtual void SetData(LeagueRow data, Ref<LeagueListView> containingView);
    virtual float GetCellHeight(const LeagueLeaderboardCellData&) const { return Size().Y; }
    virtual void Refresh() {}

    Ref<LeagueListView> ContainingView;
    LeagueRow Data;
    int CellIndex = 0;

protected:
    virtual void OnNewDataReceived() {}
};

/// A member's row: the place (a medal for the first three), the player, the score, the zone's colour and arrow, and
/// the prize that the place earns. My own row is gold and a little larger. `UI/Leagues/LeagueLeaderboardCell.qml`
class LeagueLeaderboardCell : public BaseLeagueItem {
public:
    struct Rank : LayoutStates<Rank> {
        static constexpr State First{"1"}, Second{"2"}, Third{"3"}, Other{"4"};
    };

    void SetScore(int score);
    void OnClicked();
    /// The score's icon, at which the match end's cup lands.
    Element<> ScoreIcon{this, "scoreIcon", Presence::Optional};
    Element<> RankContainer{this, "rankContainer", Presence::Optional};
    /// Faded out and moved by the list's animation, so that the row's place can show a copy.
    Element<> Content{this, "content", Presence::Optional};

protected:
    void OnNewDataReceived() override;

private:
    void RenderReward(const LeagueLeaderboardCellData& data);
    void BeginLoadRewardIcon(const std::string& iconPrefab, float imageScale);

    Element<> ItemContainer{this, "itemContainer", Presence::Optional};
    Element<TextLabel> ScoreLabel{this, "scoreLabel", Presence::Optional};
    Element<StateSwitch> RankSwitch{this, "rankSwitch", Presence::Optional};
    Elements<TextLabel> Ranklabels{this, "ranklabels", Presence::Optional};
    Element<> MeBackground{this, "meBackground", Presence::Optional};
    Element<> NormalBackground{this, "normalBackground", Presence::Optional};
    Element<> PromotionBackground{this, "promotionBackground", Presence::Optional};
    Element<> DemotionBackground{this, "demotionBackground", Presence::Optional};
    Element<> DemotionIcon{this, "demotionIcon", Presence::Optional};
    Element<> PromotionIcon{this, "promotionIcon", Presence::Optional};
    Element<PlayerProfileWidget> PlayerProfile{this, "playerProfile", Presence::Optional};
    Element<> RewardState{this, "rewardState", Presence::Optional};
    Element<> RewardContainer{this, "rewardContainer", Presence::Optional};
    Element<TextLabel> RewardLabel{this, "rewardLabel", Presence::Optional};
    Element<> RewardImage{this, "rewardImage", Presence::Optional};
    Element<> QuantityContainer{this, "quantityContainer", Presence::Optional};
    Tap _row{this, "rowButton", &LeagueLeaderboardCell::OnClicked, Presence::Optional};

    Ref<GameObject> _rewardIcon;
    std::optional<EventLeaderboardMember> _currRecord;
    LeagueRow _currData;
    /// The player shown, by which an icon that arrives late knows that the cell has moved on.
    int64_t _currPid = -1;
};

/// The separator between zones: the promotion zone's line above, or the demotion zone's below.
/// `UI/Leagues/LeagueBreakerListItem.qml`
class LeagueBreakerListItem final : public LeagueLeaderboardCell {
protected:
    void OnNewDataReceived() override;

private:
    Element<> PromotionState{this, "promotionState"};
    Element<> DemotionState{this, "demotionState"};
};

/// A league's board as a recycling list, with its zones, the message over it, and the slide of my row from the
/// place I last saw to my new one. `UI/Leagues/LeagueListView.qml`
class LeagueListView final : public Behaviour, public IListSource {
public:
    static constexpr auto LastSeenRankCounter = "league_last_seen_rank";

    void Init();
    /// Builds and shows the rows of a member list, with the message of a running season or of one that is over.
    /// Without a tier the rows are only cleared.
    void RenderLeaderboard(const std::vector<EventLeaderboardMember>& records, const ProfileMap& loadedProfiles,
                           const LeagueTier* tier, bool seasonOver = false);
    /// The same for the league's loaded board, optionally with my row at the place I saw last.
    Task<> RenderLeaderboard(int playerScoreOffset, bool usePlayersLast);
    void ScrollToMyPosition(bool immediate);
    Task<> DelayScroll(int index, float delay, float scrollerOffset, float cellOffset, float scrollTime);
    /// Slides my row from where the last render put it to its rank on the loaded board.
    Task<> AnimatePlayerToSpot();
    /// My row's cell while it is in sight.
    Ref<LeagueLeaderboardCell> GetPlayerCell() const;

    /// Developer aids, which no screen calls: the rows of the loaded board as they are, without scrolling; and my row
    /// put at rank 39, as if last seen at 44 with 200 points fewer, then sliding to its place.
    void TestRenderLeaderboard();
    Task<> TestTheThing();

    const std::vector<LeagueRow>& Rows() const { return _cellData; }
    bool UsingPlayersLast() const { return usingPlayersLast; }

    int GetNumberOfCells() override { return static_cast<int>(_cellData.size()); }
    float GetCellViewSize(int dataIndex) override;
    Ref<ListCell> GetCellView(RecyclingList& list, int dataIndex) override;

protected:
    void Update() override;

private:
    const Prefab& GetCellPrefab(int dataIndex) const;
    int MyRowIndex() const;
    /// Where the row's top lies along the list's content.
    float RowStart(int index) const;

    Element<RecyclingList> Scroller{this, "scroller"};
    Template PlayerCell{this, "playerCell"};
    Template BreakerCell{this, "breakerCell"};
    Element<TextLabel> TimerLabel{this, "timerLabel", Presence::Optional};
    Element<TextLabel> MessageLabel{this, "messageLabel", Presence::Optional};
    Element<StateSwitch> BadgeSwitch{this, "badgeSwitch", Presence::Optional};

    std::vector<LeagueRow> _cellData;
    std::map<LeagueListItemDataType, float> _cellHeights;
    bool usingPlayersLast = false;
    bool _isInitialised = false;
};

} // namespace glimmer
