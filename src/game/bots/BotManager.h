#pragma once

#include "engine/core/Object.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace glimmer {

struct Match;
class PlayerProfile;
class SocialManager;

/// Knows which players of the social service are bots. Owned by the `SocialManager`.
class BotManager final : public Object {
public:
    /// Also draws the lobby's suggested matches.
    void Init(SocialManager& social, std::vector<std::int64_t> bots);
    void InitDisabled(SocialManager& socialManager);

    bool IsEnabled() const { return _isEnabled; }
    int BotCount() const { return static_cast<int>(_botPlayerIds.size()); }
    const std::vector<std::int64_t>& BotPlayerIds() const { return _botPlayerIds; }
    bool IsBot(std::int64_t playerId) const;

    /// The bot's latest wins in a row, among the matches in the player's list, leaving out the match `leftOut` when
    /// one is named.
    int GetBotWinStreak(const PlayerProfile& botProfile, std::string_view leftOut = {}) const;

    /// From `min` to `max`, and always the same for this profile and the current player.
    static int RollRange(const PlayerProfile& profile, int min, int max, int difficulty);

    /// Orders matches with the latest move first.
    static bool CompareMatchesByLastMoveTime(const Match& x, const Match& y);

private:
    Ref<SocialManager> _socialManager;
    std::vector<std::int64_t> _botPlayerIds;
    bool _isEnabled = false;
};

} // namespace glimmer
