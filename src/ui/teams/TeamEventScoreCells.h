#pragma once

#include "engine/scene/Element.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "services/social/teams/TeamRecords.h"
#include "ui/events/EventLeaderboardCell.h"
#include "ui/teams/TeamCells.h"
#include "ui/widgets/lists/BaseScrollerCellView.h"

namespace glimmer {

class Image;
class PlayerProfileWidget;
class RewardLineItem;

/// A team on a team event's board: place, name, emblem, score and the tickets and coins its place wins (the row's
/// `EventReward`); my team's row is marked. A team the service did not describe shows its place and score under the
/// unknown name. `UI/Teams/TeamEventScoreCell.qml`
class TeamEventScoreCell final : public BaseScrollerCellView<EventLeaderboardCellData> {
public:
    void Setup(std::shared_ptr<BaseScrollerCellData> cellData) override;

private:
    void Render(const EventLeaderboardCellData& data);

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

/// One of my team's members on a team event's board: picture, name, place and score; my row is marked.
/// `UI/Teams/TeamEventPlayerScoreCell.qml`
class TeamEventPlayerScoreCell final : public BaseScrollerCellView<EventLeaderboardCellData> {
public:
    void Setup(std::shared_ptr<BaseScrollerCellData> cellData) override;

private:
    void Render(const EventLeaderboardCellData& data);

    Element<> MeState{this, "meState"};
    Element<PlayerProfileWidget> Profile{this, "profile"};
    Element<TextLabel> Score{this, "score"};
    Element<TextLabel> Rank{this, "rank"};
    Switch<RankBadge> RankSwitch{this, "rankSwitch"};
};

} // namespace glimmer
