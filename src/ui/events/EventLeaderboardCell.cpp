/*
 * Fills one reusable row with a place, name, score, picture and prize. List updates and direct
 * calls both pass through OnNewDataReceived into Render, which records the row's id in _currPid
 * and then branches into a team row, a player row or a row without a profile. Backgrounds are
 * switched before names, because SetNames reads them to pick the visible label. The picture load
 * compares its own copy of the id with _currPid when it finishes and drops a result for an earlier
 * row. Created prize icons and emblems are kept in members so that a later render can destroy
 * them.
 */
#include "ui/events/EventLeaderboardCell.h"

#include "base/AssetManager.h"
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "common/Culture.h"
#include "game/teams/GameTeamManager.h"
#include "player/Player.h"
#include "services/social/teams/TeamEmblems.h"
#include "ui/friends/PlayerDialogs.h"
#include "ui/helpers/GameObjectExtensions.h"
#include "ui/helpers/PlayerPictures.h"
#include "ui/helpers/SafeSet.h"
#include "ui/helpers/UIUtils.h"
#include "ui/leagues/LeagueViews.h"
#include "ui/widgets/profile/PlayerProfileWidget.h"

namespace glimmer {

GLIMMER_SCRIPT(EventLeaderboardCell);

// Puts the data where a list would and then takes the list's own path, so a cell outside a list
// renders by the same rules. Null data throws there, because the cast yields null.
void EventLeaderboardCell::RenderPersonalPerformance(std::shared_ptr<EventLeaderboardCellData> data) {
    Data = data;
    OnNewDataReceived();
}

void EventLeaderboardCell::OnNewDataReceived() {
    // Sharing ownership of the row keeps its profile available to OnClicked, which runs long after
    // this call.
    _currData = std::dynamic_pointer_cast<EventLeaderboardCellData>(Data);
    if (!_currData) {
        throw std::invalid_argument("An event's board row needs an EventLeaderboardCellData");
    }
    Render(*_currData);
}

void EventLeaderboardCell::Render(const EventLeaderboardCellData& data) {
    const EventLeaderboardMember& record = data.Record;
    // This comparison has to come before _currPid takes the new id. A render of the same id keeps
    // its icon until BeginLoadRewardIcon replaces it.
    if (record.PlayerId != _currPid && _rewardIcon) {
        _rewardIcon->DestroyImmediate();
        _rewardIcon = nullptr;
    }
    _currPid = record.PlayerId;
    // A board whose places win nothing that a row can show keeps no room for it, which its names take.
    Set("prizes", ShowsPrizes(data));

    const bool isTeamRow = data.LoadedTeamProfile != nullptr;
    const TeamPtr myTeam = ServiceLocator::Teams ? ServiceLocator::Teams->MyTeam() : nullptr;
    const bool isMine =
        isTeamRow ? myTeam && record.PlayerId == myTeam->TeamId : record.PlayerId == GameState::Player->Id();
    SafeSetActive(MeBackground, isMine);
    SafeSetActive(NormalBackground, !isMine);
    // A cell that last showed a team must give up its emblem here, since the player path does not
    // touch that reference. Team rows replace theirs in BeginRenderTeamPic.
    if (!isTeamRow && _renderedTeamEmblem) {
        _renderedTeamEmblem->DestroyImmediate();
        _renderedTeamEmblem = nullptr;
    }
    if (ProfileWidget && data.LoadedProfile && !isTeamRow) {
        ProfileWidget->Setup(data.LoadedProfile);
    }
    for (TextLabel* label : Ranklabels) {
        // Ranks count from 0 and -1 means no place: rank 0 reads 1, rank 11 reads 12, and -1 hides
        // the labels.
        label->SetActive(record.Rank != -1);
        if (record.Rank != -1) {
            label->SetText(FormatGrouped(record.Rank + 1));
        }
    }
    SafeSetText(ScoreLabel, FormatGrouped(record.Score));

    if (isTeamRow) {
        SetNames(data.LoadedTeamProfile->TeamNameWithoutSuffix());
        BeginRenderTeamPic(*data.LoadedTeamProfile);
        RenderReward(data);
        return;
    }
    // Without a profile the row reads as unknown, loses the picture of the row before and shows no
    // prize, whatever its rank.
    if (!data.LoadedProfile) {
        SafeSetActive(RewardState, false);
        SetNames(Loc::alize(LocalizationSheet::Embedded, "unknown"));
        if (ProfilePicContainer) {
            DestroyAllChildren(*ProfilePicContainer);
        }
        return;
    }
    SetNames(data.LoadedProfile->PlayerId == GameState::Player->Id() ? Loc::alize(LocalizationSheet::Embedded, "you")
                                                                     : data.LoadedProfile->ScreenNameWithoutSuffix());
    WrapErrors(BeginRenderProfilePic());
    RenderReward(data);
}

// The highlighted row shows its own label, so only one of the two is ever in sight, also in a recycled cell.
void EventLeaderboardCell::SetNames(const std::string& name) {
    SafeSetText(ScreenName, name);
    SafeSetText(MyScreenName, name);
    if (MeBackground) {
        SafeSetActive(MyScreenName, MeBackground->ActiveSelf());
    }
    if (NormalBackground) {
        SafeSetActive(ScreenName, NormalBackground->ActiveSelf());
    }
}

// Applies the same tests as the two reward renderers, but to the whole board, so room is kept even
// on a row whose own place wins nothing. A change to what counts as showable has to be made in
// both places. An event takes precedence over a league tier.
bool EventLeaderboardCell::ShowsPrizes(const EventLeaderboardCellData& data) {
    if (!data.Event && data.LeagueTier) {
        const std::optional<EventRewardStructure>& prizes = data.LeagueTier->RewardStructure;
        return prizes && std::ranges::any_of(prizes->PrizeTiers, [](const EventRewardTier& tier) {
                   return !tier.Rewards.empty() && !LeagueViews::Asset("Icons", tier.IconPrefab).empty();
               });
    }
    return data.Event &&
           std::ranges::any_of(data.Event->Configuration.Rewards.PrizeTiers, [](const EventRewardTier& tier) {
               return !tier.Rewards.empty() && !tier.IconPrefab.empty();
           });
}

void EventLeaderboardCell::RenderReward(const EventLeaderboardCellData& data) {
    if (!data.Event && data.LeagueTier) {
        RenderLeagueReward(*data.LeagueTier, data.Record.Rank);
        return;
    }
    if (!data.Event) {
        return;
    }
    const EventRewardTier* const tier = data.Event->Configuration.Rewards.GetRewardForPosition(data.Record.Rank);
    // A tier shows only if it has both a reward and an icon. The label then gives the amount of
    // the first reward alone, so a tier granting 50 and then 3 reads 50.
    if (!tier || tier->Rewards.empty() || tier->IconPrefab.empty()) {
        SafeSetActive(RewardState, false);
        return;
    }
    SafeSetActive(RewardState, true);
    WrapErrors(BeginLoadRewardIcon(tier->IconPrefab));
    SafeSetText(RewardLabel, FormatGrouped(tier->Rewards.front().grant_amount()));
}

void EventLeaderboardCell::RenderLeagueReward(const LeagueTier& league, int rank) {
    const EventRewardTier* const tier =
        league.RewardStructure ? league.RewardStructure->GetRewardForPosition(rank) : nullptr;
    if (!tier) {
        SafeSetActive(RewardState, false);
        return;
    }
    // Set in both directions, so a reused cell gets its quantity back after a tier that hid it.
    SafeSetActive(QuantityContainer, !tier->HideQuantity);
    // A prize that names no plain icon of the league's would lead outside its pictures: it shows none.
    const std::string icon = LeagueViews::Asset("Icons", tier->IconPrefab);
    if (tier->Rewards.empty() || icon.empty()) {
        SafeSetActive(RewardState, false);
        return;
    }
    SafeSetActive(RewardState, true);
    WrapErrors(BeginLoadRewardIcon(icon));
    SafeSetText(RewardLabel, FormatGrouped(tier->Rewards.front().grant_amount()));
}

void EventLeaderboardCell::OnClicked() {
    if (!Setting<bool>("disableClick") && _currData && _currData->LoadedProfile) {
        WrapErrors(PlayerDetailsDialog::Display(_currData->LoadedProfile));
    }
}

Task<> EventLeaderboardCell::BeginRenderProfilePic() {
    if (!ProfilePicContainer || !_currData) {
        co_return;
    }
    // The id is copied before the wait because the cell may be given another row meanwhile. If row
    // 7 asked and the cell now shows row 9, the picture for 7 is destroyed on arrival.
    const int64_t pid = _currPid;
    DestroyAllChildren(*ProfilePicContainer);
    const Ref<GameObject> picture =
        co_await UIUtils::LoadPlayerProfileIcon(_currData->LoadedProfile, ProfilePicContainer.Get());
    if (pid != _currPid && picture) {
        picture->DestroyImmediate();
    }
}

// The emblem's name comes from the team service, so it is shown only as one of the packaged emblems.
void EventLeaderboardCell::BeginRenderTeamPic(const TeamSummary& teamSummary) {
    // The old emblem goes even when the layout has no picture container, and clearing the
    // reference keeps a later render from destroying it again.
    if (_renderedTeamEmblem) {
        _renderedTeamEmblem->DestroyImmediate();
        _renderedTeamEmblem = nullptr;
    }
    if (!ProfilePicContainer) {
        return;
    }
    DestroyAllChildren(*ProfilePicContainer);
    _renderedTeamEmblem =
        ServiceLocator::AssetManager->CreateAsset(TeamEmblems::AssetPath(teamSummary.TeamEmblem), *ProfilePicContainer);
    if (_renderedTeamEmblem) {
        UIUtils::SetParent(*_renderedTeamEmblem, *ProfilePicContainer, /*setOffsets=*/true);
    }
}

Task<> EventLeaderboardCell::BeginLoadRewardIcon(std::string iconPrefab) {
    // A layout with its own image takes the icon by path. No object is created, so _rewardIcon has
    // nothing to own.
    if (RewardImage) {
        game::AssetRef asset;
        asset.set_path(iconPrefab);
        SafeSetIcon(RewardImage, asset);
        co_return;
    }
    if (!RewardContainer) {
        co_return;
    }
    const int64_t pid = _currPid;
    // Removing the previous icon first keeps a second render of the same row from stacking two
    // icons.
    if (_rewardIcon) {
        _rewardIcon->DestroyImmediate();
        _rewardIcon = nullptr;
    }
    const Ref<GameObject> icon = ServiceLocator::AssetManager->CreateAsset(iconPrefab, *RewardContainer);
    if (!icon) {
        co_return;
    }
    if (pid != _currPid) {
        icon->DestroyImmediate();
        co_return;
    }
    _rewardIcon = icon;
    UIUtils::SetParent(*icon, *RewardContainer, /*setOffsets=*/true);
}

} // namespace glimmer
