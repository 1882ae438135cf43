#pragma once

#include "commands/economy/GrantManager.h"
#include "schema/player_command.pb.h"

#include <cstdint>

namespace glimmer {

/// Pays rewards that were decided outside a command. Answers with them, the resources summed and first.
namespace RewardGrantsCommand {
struct Args {
    GrantSequence Rewards = {};
    glimmer::GrantContextType GrantContextType = GrantContextType::Unknown;
};
game::PlayerCommand Create(const Args& args);
} // namespace RewardGrantsCommand

namespace ClaimSingleTimeRewardCommand {
struct Args {
    int EntityTemplateId = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace ClaimSingleTimeRewardCommand

/// Pays once for each message of the day.
namespace MarkMOTDRewardedCommand {
struct Args {
    std::int64_t MotdId = 0;
    GrantSequence Grants = {};
};
game::PlayerCommand Create(const Args& args);
} // namespace MarkMOTDRewardedCommand

/// Pays once for each cross-promotion.
namespace ClaimXPromoRewardCommand {
struct Args {
    std::int64_t XpromoId = 0;
    GrantSequence Grants = {};
};
game::PlayerCommand Create(const Args& args);
} // namespace ClaimXPromoRewardCommand

/// The one-time reward for signing up with the rewards partner.
namespace FreecashGrantCommand {
struct Args {
    game::Grant Grant;
};
game::PlayerCommand Create(const Args& args);
} // namespace FreecashGrantCommand

/// Pays a scratch card's prize. Answers with what it gave, the resources summed and first.
namespace ClaimScratchCardCommand {
game::PlayerCommand Create(const game::Grant& prize);
/// Draws the prize from the card's rewards, on the player's default stream, and pays it. Answers a
/// `ScratchCardClaimResult`; a card without rewards is refused.
game::PlayerCommand FromCard(int cardEtid);
} // namespace ClaimScratchCardCommand

/// Pays the rewards of the levels reached since the last acknowledgement.
namespace AcknowledgeLevelUpCommand {
struct Args {
    int LevelConfigId = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace AcknowledgeLevelUpCommand

} // namespace glimmer
