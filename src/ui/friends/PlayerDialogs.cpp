/*
 * Fills two dialogs about a player from the profile each was opened with. The details card shows
 * the profile's own fields, refreshes the last-seen text on a ticker, and leads from the emblem to
 * a team. The comparison sets the local player's saved statistics beside those that the other
 * profile carries or, failing that, those generated for a bot.
 */
#include "ui/friends/PlayerDialogs.h"

#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "common/Containers.h"
#include "common/Culture.h"
#include "engine/core/Logger.h"
#include "engine/core/ScopeGuard.h"
#include "game/bots/PlayerStatsGenerator.h"
#include "game/teams/GameTeamManager.h"
#include "player/Player.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/helpers/PlayerPictures.h"
#include "ui/teams/TeamDialog.h"
#include "ui/teams/TeamInfoDialog.h"

namespace glimmer {
namespace {

constexpr Logger Log{"PlayerDetailsDialog"};

// Parsing comes first because it may fill in the statistics tested next, and it changes the
// profile passed in. Without parsed statistics the bot generator is asked, and if it has none
// either, an empty record is compared.
game::PlayerStatistics StatisticsOf(PlayerProfile& profile) {
    profile.ParseIfNecessary();
    return profile.PlayerStatistics ? *profile.PlayerStatistics
                                    : PlayerStatsGenerator::LoadBotStats(profile).value_or(game::PlayerStatistics());
}

void Compare(GameObject& statItem, int mine, int theirs) {
    statItem.Set("mine", mine);
    statItem.Set("theirs", theirs);
}

} // namespace

GLIMMER_SCRIPT(PlayerDetailsDialog);
GLIMMER_SCRIPT(PlayerVsStatsDialog);

Task<bool> PlayerDetailsDialog::Display(PlayerProfilePtr profile) {
    // The result given here is the dialog's answer unless it is closed with another, and nothing
    // in the card does that.
    return Open({"UI/Dialogs/PlayerDetailsDialog"}, std::move(profile), /*didChange=*/false);
}

void PlayerDetailsDialog::Show() {
    const PlayerProfilePtr& profile = Parameters();
    ScreenNameText->SetText(profile->ScreenName);
    LevelLabel->SetText(FormatGrouped(profile->XpLevel));
    ShowLastSeen();
    if (Emblem) {
        Emblem->LoadEmblem(profile);
    }
    WrapErrors(UIUtils::LoadPlayerProfileIcon(profile, Picture));
}

void PlayerDetailsDialog::Update() {
    if (_ticker.Tick()) {
        ShowLastSeen();
    }
}

void PlayerDetailsDialog::ShowLastSeen() {
    LastSeenLabel->SetText(Parameters()->LastSeenLocalized());
}

Task<> PlayerDetailsDialog::OnEmblemClicked() {
    // A copy of the pointer keeps the profile alive through the waits below, whatever becomes of
    // the dialog.
    const PlayerProfilePtr profile = Parameters();
    // An id of zero or less stands for no team, so the tap does nothing.
    if (profile->GuildId <= 0) {
        co_return;
    }
    if (!ServiceLocator::Teams) {
        Log.Error("Somehow clicked on teams emblem when teams wasn't initialized");
        co_return;
    }
    if (profile->IsMe()) {
        Close();
        WrapErrors(TeamDialog::Display());
        co_return;
    }
    // One look-up at a time; its answer, or why there is none, is shown.
    if (_isLookingUpTeam) {
        co_return;
    }
    // Also held while the failure alert below is open, so the emblem starts no new look-up until
    // that is dismissed.
    const ScopeGuard lookedUp = HoldFlag(_isLookingUpTeam);
    const TeamSummaryPtr team = co_await ServiceLocator::Teams->GetTeamSummary(profile->GuildId);
    // The card was put away meanwhile, and what shows now has nothing to do with its team.
    if (IsClosed()) {
        co_return;
    }
    if (!team) {
        Log.Warn("Looked up a null team for TeamId: {}", profile->GuildId);
        co_await AlertDialog::Display(Loc::alize("alert_generic_error_header"),
                                      Loc::alize("guild_info_load_failed_body"));
        co_return;
    }
    WrapErrors(TeamInfoDialog::Display(team, nullptr));
}

Task<bool> PlayerVsStatsDialog::Display(PlayerProfilePtr opponentProfile) {
    return Open({"UI/Dialogs/Friends/PlayerVsStatsDialog"}, std::move(opponentProfile), /*closed=*/true);
}

void PlayerVsStatsDialog::Show() {
    const PlayerProfilePtr& opponent = Parameters();
    MyProfile->Setup(ServiceLocator::Social->Profiles()->Me());
    OpponentProfile->Setup(opponent);

    const game::PlayerStatistics& mine = GameState::Player->Record().player_stats();
    const game::PlayerStatistics theirs = StatisticsOf(*opponent);
    // Both counts come from the local player's record, keyed by the opponent's id: 3 wins and 2
    // losses against them show as 5 matches.
    const int together =
        ValueOr(mine.opponent_wins(), opponent->PlayerId) + ValueOr(mine.opponent_losses(), opponent->PlayerId);
    MatchesVsPlayedLabel->SetText(FormatGrouped(together));
    MatchesVsPlayedCaption->SetText(Loc::Count("versus_matches", together));
    Compare(GamesPlayedItem, mine.games_played(), theirs.games_played());
    Compare(VictoriesItem, mine.games_won(), theirs.games_won());
    Compare(HighestScoreItem, mine.highest_score(), theirs.highest_score());
    Compare(AverageScoreItem, mine.average_score(), theirs.average_score());
}

} // namespace glimmer
