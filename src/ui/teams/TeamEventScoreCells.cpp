#include "ui/teams/TeamEventScoreCells.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "content/KnownETs.h"
#include "engine/ui/Image.h"
#include "game/teams/GameTeamManager.h"
#include "player/Player.h"
#include "ui/widgets/profile/PlayerProfileWidget.h"
#include "ui/widgets/rewards/RewardLineItem.h"

namespace glimmer {

GLIMMER_SCRIPT(TeamEventScoreCell);
GLIMMER_SCRIPT(TeamEventPlayerScoreCell);

void TeamEventScoreCell::OnNewDataReceived() {
    const auto* data = DataAs<TeamEventScoreCellData>();
    if (!data || !data->LoadedTeamProfile) {
        return;
    }
    CurrTeam = data->LoadedTeamProfile;
    TeamName->SetText(CurrTeam->TeamNameWithoutSuffix());
    const int32_t rank = data->Record.Rank + 1;
    Rank->SetText(TeamViews::N0(rank));
    RankSwitch.Set(RankBadge::For(rank));
    Score->SetText(TeamViews::N0(data->Record.Score));
    const TeamPtr mine = ServiceLocator::Teams ? ServiceLocator::Teams->MyTeam() : nullptr;
    MyTeamState->SetActive(mine && mine->TeamId == CurrTeam->TeamId);
    TicketRewardItem->SetActive(false);
    GemRewardItem->SetActive(false);
    if (data->EventReward) {
        // A later grant of one subject draws over an earlier one.
        for (const game::Grant& grant : data->EventReward->grants()) {
            if (grant.grant_subject_id() == KnownETs::ResourceEventTicket) {
                TicketRewardItem->SetActive(true);
                TicketRewardItem->Render(&grant);
            } else if (grant.grant_subject_id() == KnownETs::Coins) {
                GemRewardItem->SetActive(true);
                GemRewardItem->Render(&grant);
            }
        }
    }
    _emblem = TeamViews::ShowEmblem(_emblem, CurrTeam->TeamEmblem, *TeamEmblem);
}

void TeamEventPlayerScoreCell::OnNewDataReceived() {
    const auto* data = DataAs<TeamEventScoreCellData>();
    if (!data) {
        return;
    }
    Profile->Setup(data->LoadedProfile);
    const int32_t rank = data->Record.Rank + 1;
    Rank->SetText(TeamViews::N0(rank));
    Score->SetText(TeamViews::N0(data->Record.Score));
    MeState->SetActive(data->LoadedProfile && data->LoadedProfile->PlayerId == GameState::Player->Id());
    RankSwitch.Set(RankBadge::For(rank));
}

} // namespace glimmer
