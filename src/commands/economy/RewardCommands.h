#pragma once

#include "commands/economy/GrantManager.h"
#include "schema/player_command.pb.h"

#include <cstdint>

namespace glimmer {

/// Pays rewards that were decided outside a command. Answers with them, the resources summed and first.
namespace RewardGrantsCommand {
game::PlayerCommand Create(const GrantSequence& rewards, GrantContextType grantContextType);
}

namespace ClaimSingleTimeRewardCommand {
game::PlayerCommand Create(int entityTemplateId);
}

/// Pays once for each message of the day.
namespace MarkMOTDRewardedCommand {
game::PlayerCommand Create(std::int64_t motdId, const GrantSequence& rewards);
}

/// Pays once for each cross-promotion.
namespace ClaimXPromoRewardCommand {
game::PlayerCommand Create(std::int64_t xpromoId, const GrantSequence& rewards);
}

/// Answers with the prize as it was sent, whatever it came to.
namespace ClaimScratchCardCommand {
game::PlayerCommand Create(const game::Grant& prize);
}

/// Pays the rewards of the levels reached since the last acknowledgement.
namespace AcknowledgeLevelUpCommand {
game::PlayerCommand Create(int levelConfigId);
}

} // namespace glimmer
