#pragma once

#include "engine/scene/Element.h"

namespace glimmer {

class PlayerProfile;

/// Shows the emblem of a player's team, and hides itself when there is none to show.
class TeamEmblem final : public Behaviour {
public:
    void LoadEmblem(std::int64_t guildId, const std::string& teamEmblem);
    void LoadEmblem(const std::shared_ptr<const PlayerProfile>& profile);
    Task<> LoadEmblem(std::int64_t playerId);

private:
    Element<> TeamIconHolder{this, "teamIconHolder"};
    Ref<GameObject> _loadedTeamIcon;
};

} // namespace glimmer
