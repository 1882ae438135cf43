/*
 * Turns a player id into a profile, a profile into a guild id and emblem, and these into a picture
 * in the holder, or hides the widget where one of the steps finds nothing to show.
 */
#include "ui/widgets/profile/TeamEmblem.h"

#include "base/ServiceLocator.h"
#include "common/Containers.h"
#include "game/teams/GameTeamManager.h"
#include "services/social/PlayerProfile.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "ui/helpers/PlayerPictures.h"

namespace glimmer {

GLIMMER_SCRIPT(TeamEmblem);

void TeamEmblem::LoadEmblem(std::int64_t guildId, const std::string& teamEmblem) {
    if (_loadedTeamIcon) {
        _loadedTeamIcon->DestroyImmediate();
    }
    const GameTeamManager* teams = ServiceLocator::Teams.Get();
    const bool teamsShown = teams && teams->Enabled() && teams->IsUnlocked();
    // A profile may be older than my team's last change of emblem.
    const TeamPtr myTeam = teamsShown ? teams->MyTeam() : nullptr;
    // The emblem passed in counts only for other teams: for my own, the team manager's replaces
    // it, even when the one passed in is empty.
    const std::string& emblem = myTeam && myTeam->TeamId == guildId ? myTeam->Emblem : teamEmblem;
    SetActive(teamsShown && guildId > 0 && !emblem.empty());
    if (ActiveSelf()) {
        _loadedTeamIcon = UIUtils::LoadEmblem(emblem, TeamIconHolder);
    }
}

void TeamEmblem::LoadEmblem(const std::shared_ptr<const PlayerProfile>& profile) {
    profile ? LoadEmblem(profile->GuildId, profile->GuildEmblem) : SetActive(false);
}

Task<> TeamEmblem::LoadEmblem(std::int64_t playerId) {
    const ProfileMap profiles = co_await ServiceLocator::Social->Profiles()->LoadPlayerProfiles({playerId});
    // A player without a loaded profile gives a null pointer here, which hides the widget.
    LoadEmblem(ValueOr(profiles, playerId, PlayerProfilePtr()));
}

} // namespace glimmer
