#include "ui/widgets/profile/TeamEmblem.h"

#include "base/ServiceLocator.h"
#include "common/Containers.h"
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
    // TODO(teams): take my team's present emblem if it is this team, and show one only while Teams is filled, Enabled
    // and IsUnlocked
    constexpr bool TeamsShown = false;
    SetActive(TeamsShown && guildId > 0 && !teamEmblem.empty());
    if (ActiveSelf()) {
        _loadedTeamIcon = UIUtils::LoadEmblem(teamEmblem, TeamIconHolder);
    }
}

void TeamEmblem::LoadEmblem(const std::shared_ptr<const PlayerProfile>& profile) {
    profile ? LoadEmblem(profile->GuildId, profile->GuildEmblem) : SetActive(false);
}

Task<> TeamEmblem::LoadEmblem(std::int64_t playerId) {
    const ProfileMap profiles = co_await ServiceLocator::Social->Profiles()->LoadPlayerProfiles({playerId});
    LoadEmblem(ValueOr(profiles, playerId, PlayerProfilePtr()));
}

} // namespace glimmer
