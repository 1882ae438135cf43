#pragma once

#include "base/analytics/Stats.h"
#include "engine/scene/Element.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "schema/templates.pb.h"
#include "services/social/events/EventRecords.h"
#include "services/social/teams/TeamRecords.h"
#include "ui/events/EventLeaderboardCell.h"
#include "ui/events/EventRewardTier.h"
#include "ui/events/EventScreenBase.h"
#include "ui/framework/ScreenView.h"
#include "ui/widgets/lists/BaseScrollerCellView.h"

#include <limits>
#include <map>

namespace glimmer {

class ProgressBar;
class ResourceWidget;
class TabButton;
class TabContainer;

/// A prize of a best-score team event, by the team's place.
class TeamEventRewardTier final : public BaseEventRewardTier {};

/// What the two team-event screens share: the time left, my tickets, a play button that is free, by video, by ticket
/// or over, and a board of player rows and team rows with its loading and empty looks. When the event ends while it
/// shows, it claims what the player is owed, once.
class BaseTeamEventScreenView : public EventScreenBase {
public:
    struct Args {
        EventInstancePtr EventInstance;
        /// The kind's template: the best-score or the treasure event.
        game::EntityTemplate EventConfigEt;
    };

    struct CellType {
        static constexpr int LeaderboardPlayer = 0, LeaderboardTeam = 1;
    };

    Task<> Setup(std::any args) override;
    void OnShowing(bool back) override;
    void Subscribe() override;
    void Unsubscribe() override;

protected:
    virtual Task<> RefreshLeaderboardScroller() = 0;
    /// A board of the event was brought, whoever asked for it: another screen, the team's panel beside the chat or a
    /// game's end. What the screen shows of that board follows it.
    virtual void FollowBoard(bool isTeamLeaderboard) = 0;
    /// Whether the list shows before the player has a score of their own: it does where it is the team's own tally.
    virtual bool ListsBeforeMyScore() const { return false; }
    Task<> ClaimAsync() override;
    std::string LobbyTab() const override;
    const Prefab* TemplateOf(int type) const override;
    /// A team event runs until its end, which shows a time left of nothing.
    bool RunsAt(DateTime now) const override { return _eventInstance->EndsOn >= now; }
    /// The service counts no game of a player outside a team, such as a member who was removed: such a player is led
    /// to find a team rather than into a game that would count for nothing.
    bool PlaysForTheEvent() const override;
    /// Asks the team service whether the player is still in a team before a game for the event begins: one removed
    /// meanwhile is shown the way to find a team instead, and answered false.
    Task<bool> StillPlaysForTheEvent();

    /// Shows the event afresh, from its boards as the service has them now.
    Task<> Render();
    using Rows = std::vector<std::shared_ptr<BaseScrollerCellData>>;
    /// The rows of my team's players, from the event's board of them, my own row with my own profile.
    Task<Rows> LoadYourTeamLeaderboard();
    /// The rows of the teams, from the event's board of teams.
    Task<Rows> LoadTeamsLeaderboard();
    /// Starts a refresh: the loading look over the rows shown until then. Answers the refresh's number.
    int BeginRows();
    /// Ends the refresh of that number with its rows from the top, and the empty look when there are none. A refresh
    /// that a later one overtook while it waited shows nothing, so that two never add their rows to one list.
    void ShowRows(int refresh, Rows rows);

    const EventInstancePtr& Event() const { return _eventInstance; }
    const game::EntityTemplate& EventConfig() const { return _eventConfigEt; }
    const game::TeamEventState* MyState() const;

    Element<> LeaderboardLoadingState{this, "leaderboardLoadingState"};
    Element<> LeaderboardEmptyState{this, "leaderboardEmptyState"};

private:
    void OnLeaderboardLoaded(int64_t eventId, bool isTeamLeaderboard);

    Element<TextLabel> TicketCostLabel{this, "ticketCostLabel"};
    Tap _findTeam{this, "findTeamButton", &BaseTeamEventScreenView::OnHomeClicked};
    Template LeaderboardPlayerCellTemplate{this, "leaderboardPlayerCellTemplate"};
    Template LeaderboardTeamCellTemplate{this, "leaderboardTeamCellTemplate"};

    std::optional<Args> _screenArgs;
    game::EntityTemplate _eventConfigEt;
    /// The number of the latest refresh of the rows.
    int _refreshes = 0;
};

/// A best-score team event: each member's best game counts for the team, and the teams are ranked. The prizes by
/// place show until I have scored; then the boards of my team's players and of the teams, on two tabs. A first game
/// is free, a later one costs a ticket or a video. `UI/Screens/TeamEventHighScoreScreenView.qml`
class TeamEventHighScoreScreenView final : public BaseTeamEventScreenView {
public:
    void OnShowing(bool back) override;
    void Subscribe() override;
    void Unsubscribe() override;
    void Back(TransitionType transitionType = TransitionType::Swipe) override;

protected:
    bool IsFreePlay(bool hasScore) const override;
    bool IsRvPlay(bool freePlay) const override;
    std::string GetEventLocalMatchId() const override;
    Task<> RefreshLeaderboardScroller() override;
    Task<> ClaimAsync() override;

private:
    struct Board : LayoutStates<Board> {
        static constexpr State Rewards{"rewards"}, Leaderboard{"leaderboard"};
    };

    void FollowBoard(bool isTeamLeaderboard) override;
    void OnActiveTabChanged(Ref<TabButton> tab);
    void TeamEventManagerOnOnScoreUpdatedForEvent(int64_t eventId);
    void OnPlayHighScoreEvent();
    void OnPlayHighScoreEventTicket();
    void OnPlayHighScoreEventRV() { WrapErrors(OnPlayHighScoreRvAsync()); }
    Task<> OnPlayHighScoreRvAsync();

    Element<TabContainer> LeaderboardTabContainer{this, "leaderboardTabContainer"};
    Switch<Board> LeaderboardRewardSwitch{this, "leaderboardRewardSwitch"};
    Elements<BaseEventRewardTier> EventRewardTiers{this, "eventRewardTiers"};
    Tap _free{this, "playFreeButton", &TeamEventHighScoreScreenView::OnPlayHighScoreEvent};
    Tap _ticket{this, "playTicketButton", &TeamEventHighScoreScreenView::OnPlayHighScoreEventTicket};
    Tap _rv{this, "playRvButton", &TeamEventHighScoreScreenView::OnPlayHighScoreEventRV};
};

/// What the chest row and the bar of a treasure event show for a team total. `fillAmounts` says where each chest
/// sits on the bar; a chest that is claimed counts as reached.
struct TreasureProgress {
    struct Tier {
        bool Claimed = false;
        bool Claimable = false;
    };
    std::vector<Tier> Tiers;
    float Fill = 0;
};
TreasureProgress MeasureTreasure(const google::protobuf::RepeatedPtrField<game::BaseEventReward>& tiers,
                                 const std::vector<double>& fillAmounts, int teamTotal, int lastRewardedThreshold);

/// A team treasure event: my team's wins add up to a total that opens three chests, each claimed once by every
/// member. It shows my team, the chests with their thresholds and claim buttons, the bar and the board of my team's
/// players. Playing is an ordinary match against a bot. `UI/Screens/TeamEventTreasureScreenView.qml`
class TeamEventTreasureScreenView final : public BaseTeamEventScreenView {
public:
    void OnShowing(bool back) override;
    void Subscribe() override;
    void Unsubscribe() override;

protected:
    bool IsFreePlay(bool) const override { return true; }
    bool IsRvPlay(bool) const override { return false; }
    std::string GetEventLocalMatchId() const override { return ""; }
    Task<> RefreshLeaderboardScroller() override;
    bool ListsBeforeMyScore() const override { return true; }
    Task<> ClaimAsync() override;

private:
    void TeamEventManagerOnOnScoreUpdatedForEvent(int64_t eventId);
    /// The board of my team's players: the rows, the chests and the total.
    void FollowBoard(bool isTeamLeaderboard) override;
    void LoadEmblem();
    void RenderTeam();
    void RenderRewardsAndScore();
    void OnPlayEvent();
    Task<> PlayEventAsync();
    void OnClaimReward01() { WrapErrors(ClaimRewardAsync(0)); }
    void OnClaimReward02() { WrapErrors(ClaimRewardAsync(1)); }
    void OnClaimReward03() { WrapErrors(ClaimRewardAsync(2)); }
    Task<> ClaimRewardAsync(int rewardIndex);

    Element<> TeamRow{this, "teamRow"};
    Element<> TeamEmblem{this, "teamEmblem"};
    Element<TextLabel> TeamName{this, "teamName"};
    Elements<StateSwitch> RewardTierChestSwitch{this, "rewardTierChestSwitch"};
    Elements<TextLabel> RewardTierAmountLabels{this, "rewardTierAmountLabels"};
    Elements<> RewardTierClaimButtons{this, "rewardTierClaimButtons"};
    Element<ProgressBar> RewardProgressFill{this, "rewardProgressFill"};
    Element<TextLabel> TotalScoreLabel{this, "totalScoreLabel"};
    Tap _play{this, "playFreeButton", &TeamEventTreasureScreenView::OnPlayEvent};
    Tap _claim1{this, "claimReward01Button", &TeamEventTreasureScreenView::OnClaimReward01};
    Tap _claim2{this, "claimReward02Button", &TeamEventTreasureScreenView::OnClaimReward02};
    Tap _claim3{this, "claimReward03Button", &TeamEventTreasureScreenView::OnClaimReward03};

    bool _isClaiming = false;
};

} // namespace glimmer
