#pragma once

#include "engine/scene/Element.h"
#include "engine/ui/TextLabel.h"
#include "schema/event_content.pb.h"
#include "services/social/PlayerProfile.h"
#include "services/social/events/EventRecords.h"
#include "services/social/leagues/LeagueConfiguration.h"
#include "services/social/teams/TeamRecords.h"
#include "ui/widgets/lists/ScrollingListView.h"

namespace glimmer {

class PlayerProfileWidget;

/// One row of an event's board, as whoever builds the list fills it.
struct EventLeaderboardCellData : ListCellData {
    EventLeaderboardMember Record;
    /// Null when the profile service gave none for the row's id.
    PlayerProfilePtr LoadedProfile;
    /// Null for rows that no event prices.
    std::shared_ptr<EventInstance> Event;
    /// For a row of a league's board, without an event: the tier whose prizes price it.
    std::optional<glimmer::LeagueTier> LeagueTier;
    /// On a board of teams, the summary of the row's team; null on a player's row and for a team the service did
    /// not describe.
    TeamSummaryPtr LoadedTeamProfile;
    /// A prize for views that show it with the row; this cell does not read it.
    std::optional<game::BaseEventReward> EventReward;
};

/// Draws one row of an event's board: the place, the name ("You" on my own row, which is highlighted), the picture,
/// the score and the prize that the place earns. On a board of teams a row is a team, with its name and emblem, and
/// my team's row is highlighted. The list reuses it for any row, so a picture that arrives for an
/// earlier row is dropped. `UI/Events/EventLeaderboardCell.qml`
class EventLeaderboardCell final : public ListCellItem {
public:
    /// For views that hold the cell in a row of their own.
    void RenderPersonalPerformance(std::shared_ptr<EventLeaderboardCellData> data);

protected:
    void OnNewDataReceived() override;

private:
    void Render(const EventLeaderboardCellData& data);
    void SetNames(const std::string& name);
    /// Whether some place of the row's board wins a prize that a row shows.
    static bool ShowsPrizes(const EventLeaderboardCellData& data);
    void RenderReward(const EventLeaderboardCellData& data);
    void RenderLeagueReward(const LeagueTier& league, int rank);
    void OnClicked();
    Task<> BeginRenderProfilePic();
    void BeginRenderTeamPic(const TeamSummary& teamSummary);
    Task<> BeginLoadRewardIcon(std::string iconPrefab);

    Element<TextLabel> ScoreLabel{this, "scoreLabel", Presence::Optional};
    Element<TextLabel> ScreenName{this, "screenName", Presence::Optional};
    Element<TextLabel> MyScreenName{this, "myScreenName", Presence::Optional};
    Elements<TextLabel> Ranklabels{this, "ranklabels", Presence::Optional};
    Element<> MeBackground{this, "meBackground", Presence::Optional};
    Element<> NormalBackground{this, "normalBackground", Presence::Optional};
    Element<> ProfilePicContainer{this, "profilePicContainer", Presence::Optional};
    Element<PlayerProfileWidget> ProfileWidget{this, "playerProfileWidget", Presence::Optional};
    Element<> RewardState{this, "rewardState", Presence::Optional};
    Element<> RewardContainer{this, "rewardContainer", Presence::Optional};
    Element<TextLabel> RewardLabel{this, "rewardLabel", Presence::Optional};
    /// Where a layout has it, the prize's icon is drawn in it rather than made under `RewardContainer`.
    Element<> RewardImage{this, "rewardImage", Presence::Optional};
    Element<> QuantityContainer{this, "quantityContainer", Presence::Optional};
    Tap _row{this, "rowButton", &EventLeaderboardCell::OnClicked, Presence::Optional};

    std::shared_ptr<EventLeaderboardCellData> _currData;
    Ref<GameObject> _rewardIcon;
    Ref<GameObject> _renderedTeamEmblem;
    /// The row shown, by which loads that finish late know that the cell has moved on.
    int64_t _currPid = -1;
};

} // namespace glimmer
