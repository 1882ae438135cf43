#pragma once

#include "engine/scene/Element.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "schema/event_content.pb.h"
#include "services/social/PlayerProfile.h"
#include "services/social/events/EventRecords.h"
#include "services/social/teams/TeamRecords.h"
#include "ui/teams/TeamCells.h"
#include "ui/widgets/lists/ScrollingListView.h"

#include <optional>

namespace glimmer {

class Image;
class PlayerProfileWidget;
class RewardLineItem;

/// One row of a team event's board: a team with its place, score and prize, or one of my team's members.
struct TeamEventScoreCellData : ListCellData {
    /// `Rank` from 0; on a board of teams `PlayerId` holds the team's id.
    EventLeaderboardMember Record;
    /// The member's profile on a board of members.
    PlayerProfilePtr LoadedProfile;
    /// The team on a board of teams.
    TeamSummaryPtr LoadedTeamProfile;
    /// The prize of the row's place, if it has one.
    std::optional<game::BaseEventReward> EventReward;
};

/// A team on a team event's board: place, name, emblem, score and the tickets and coins its place wins; my team's row
/// is marked. `UI/Teams/TeamEventScoreCell.qml`
class TeamEventScoreCell final : public ListCellItem {
private:
    void OnNewDataReceived() override;

    Element<> MyTeamState{this, "myTeamState"};
    Element<TextLabel> TeamName{this, "teamName"};
    Element<Image> TeamEmblem{this, "teamEmblem"};
    Element<TextLabel> Score{this, "score"};
    Element<TextLabel> Rank{this, "rank"};
    Element<RewardLineItem> GemRewardItem{this, "gemRewardItem"};
    Element<RewardLineItem> TicketRewardItem{this, "ticketRewardItem"};
    Switch<RankBadge> RankSwitch{this, "rankSwitch"};

    TeamSummaryPtr CurrTeam;
    Ref<GameObject> _emblem;
};

/// One of my team's members on a team event's board: picture, place and score; my row is marked.
/// `UI/Teams/TeamEventPlayerScoreCell.qml`
class TeamEventPlayerScoreCell final : public ListCellItem {
private:
    void OnNewDataReceived() override;

    Element<> MeState{this, "meState"};
    Element<PlayerProfileWidget> Profile{this, "profile"};
    Element<TextLabel> Score{this, "score"};
    Element<TextLabel> Rank{this, "rank"};
    Switch<RankBadge> RankSwitch{this, "rankSwitch"};
};

} // namespace glimmer
