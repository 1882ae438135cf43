/*
 * Draws the rows of a team event's leaderboard, one cell kind for teams and one for players. The
 * list hands a cell its data through Setup, which lets the base take it and then renders whatever
 * the base holds. Because a cell serves one row after another, Render also resets the parts that a
 * row may lack, such as rewards or the mark for my own row.
 */
#include "ui/teams/TeamEventScoreCells.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "content/KnownETs.h"
#include "engine/ui/Image.h"
#include "game/teams/GameTeamManager.h"
#include "player/Player.h"
#include "ui/widgets/profile/PlayerProfileWidget.h"
#include "ui/widgets/rewards/RewardLineItem.h"

namespace glimmer {

GLIMMER_SCRIPT(TeamEventScoreCell);
GLIMMER_SCRIPT(TeamEventPlayerScoreCell);

void TeamEventScoreCell::Setup(std::shared_ptr<BaseScrollerCellData> cellData) {
    BaseScrollerCellView::Setup(std::move(cellData));
    // Read only after the base's Setup, which has taken over the pointer; without data the cell
    // keeps what it showed.
    if (Data) {
        Render(*Data);
    }
}

void TeamEventScoreCell::Render(const EventLeaderboardCellData& data) {
    CurrTeam = data.LoadedTeamProfile;
    // The list reuses the cell, so a team that the service did not describe must not keep an earlier row's name.
    TeamName->SetText(CurrTeam ? CurrTeam->TeamNameWithoutSuffix()
                               : Loc::alize(LocalizationSheet::Embedded, "unknown"));
    // Records count places from zero: a Rank of 0 is shown as 1 and takes the badge for 1.
    const int32_t rank = data.Record.Rank + 1;
    Rank->SetText(TeamViews::N0(rank));
    RankSwitch.Set(RankBadge::For(rank));
    Score->SetText(TeamViews::N0(data.Record.Score));
    const TeamPtr mine = ServiceLocator::Teams ? ServiceLocator::Teams->MyTeam() : nullptr;
    // Without a loaded team the record's PlayerId, which holds the team's id on this board, still
    // lets my row be marked.
    MyTeamState->SetActive(mine && mine->TeamId == (CurrTeam ? CurrTeam->TeamId : data.Record.PlayerId));
    // Hidden first, so a place that wins nothing shows no reward from an earlier row. Grants of
    // other subjects are passed over.
    TicketRewardItem->SetActive(false);
    GemRewardItem->SetActive(false);
    if (data.EventReward) {
        // A later grant of one subject draws over an earlier one.
        for (const game::Grant& grant : data.EventReward->grants()) {
            if (grant.grant_subject_id() == KnownETs::ResourceEventTicket) {
                TicketRewardItem->SetActive(true);
                TicketRewardItem->Render(&grant);
            } else if (grant.grant_subject_id() == KnownETs::Coins) {
                GemRewardItem->SetActive(true);
                GemRewardItem->Render(&grant);
            }
        }
    }
    // Last render's emblem goes in and the new one is kept for the next call.
    _emblem = TeamViews::ShowEmblem(_emblem, CurrTeam ? std::string_view(CurrTeam->TeamEmblem) : std::string_view(),
                                    *TeamEmblem);
}

void TeamEventPlayerScoreCell::Setup(std::shared_ptr<BaseScrollerCellData> cellData) {
    BaseScrollerCellView::Setup(std::move(cellData));
    if (Data) {
        Render(*Data);
    }
}

void TeamEventPlayerScoreCell::Render(const EventLeaderboardCellData& data) {
    Profile->Setup(data.LoadedProfile);
    const int32_t rank = data.Record.Rank + 1;
    Rank->SetText(TeamViews::N0(rank));
    Score->SetText(TeamViews::N0(data.Record.Score));
    // A row whose profile has not loaded is never marked as mine.
    MeState->SetActive(data.LoadedProfile && data.LoadedProfile->PlayerId == GameState::Player->Id());
    RankSwitch.Set(RankBadge::For(rank));
}

} // namespace glimmer
