#pragma once

#include "schema/collection_content.pb.h"
#include "schema/player_command.pb.h"

// The player's progress in an album event. Packs are opened by the grant engine, not here.

namespace glimmer {

namespace AlbumCardsNewCardsSeenCommand {
struct Args {
    int AlbumEventEtid = 0;
    /// The page that was shown; without one, every owned card of the event counts as seen.
    std::optional<game::AlbumEventSubcategory> AlbumEventSubcategory;
};
game::PlayerCommand Create(const Args& args);
} // namespace AlbumCardsNewCardsSeenCommand

/// Trades stars for the offer's grants. The balance decides: an offer that it does not cover is refused.
namespace AlbumEventStarsExchangePackClaim {
struct Args {
    int AlbumEventEtid = 0;
    game::CardStarsExchangeDefinition CardStarsExchangeDefinition;
};
game::PlayerCommand Create(const Args& args);
/// Whether the stars no longer covered the offer, so that nothing was traded: the answer then holds no grants.
bool WasRefused(const game::PlayerCommandResult& result);
} // namespace AlbumEventStarsExchangePackClaim

namespace AlbumEventAlbumPackPrizeWheelUsedCommand {
struct Args {
    int AlbumEventEtid = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace AlbumEventAlbumPackPrizeWheelUsedCommand

namespace AlbumEventIntroPopupSeenCommand {
struct Args {
    int AlbumEventEtid = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace AlbumEventIntroPopupSeenCommand

namespace AlbumEventReminderSeenCommand {
struct Args {
    int AlbumEventEtid = 0;
};
game::PlayerCommand Create(const Args& args);
} // namespace AlbumEventReminderSeenCommand

} // namespace glimmer
