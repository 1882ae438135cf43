/*
 * Fills in one prize band of a score event from its reward record: the rank text, the chest's
 * state, and the coin and ticket amounts. The high-score and total-score tiers share this code and
 * add nothing of their own.
 */
#include "ui/events/EventRewardTier.h"

#include "base/TimeFormat.h"
#include "common/Culture.h"
#include "content/KnownETs.h"
#include "schema/event_content.pb.h"
#include "ui/dialogs/rewards/RewardSteps.h"

namespace glimmer {
namespace {

/// The last place that a band names on its own rather than as a range.
constexpr int LastSinglePlace = 3;

} // namespace

GLIMMER_SCRIPT(HighScoreEventRewardTier);
GLIMMER_SCRIPT(TotalScoreEventRewardTier);

// For a band that ends at third place or above, max_rank alone is read: a max_rank of 2 gives
// "2nd", whatever min_rank holds.
std::string BaseEventRewardTier::RankText(const game::BaseEventReward& reward) {
    if (reward.max_rank() <= LastSinglePlace) {
        return StringUtils::GetOrdinal(reward.max_rank());
    }
    return StringUtils::GetOrdinal(reward.min_rank()) + " - " + StringUtils::GetOrdinal(reward.max_rank());
}

void BaseEventRewardTier::Setup(const game::BaseEventReward& reward) {
    const bool hasChest = !reward.chest_type().empty();
    ChestSwtich->SetActive(hasChest);
    if (hasChest) {
        ChestSwtich->SetState(reward.chest_type());
    }
    RankLabel->SetText(RankText(reward));

    // Both start false, so a container left visible by an earlier Setup is hidden when the new
    // band has no such grant.
    bool showsCoins = false;
    bool showsTickets = false;
    for (const game::Grant& grant : reward.grants()) {
        if (IsResourceGrantOf(grant, KnownETs::Coins)) {
            GemAmount->SetText(FormatGrouped(grant.grant_amount()));
            showsCoins = true;
        } else if (IsResourceGrantOf(grant, KnownETs::ResourceEventTicket)) {
            TicketAmount->SetText(FormatGrouped(grant.grant_amount()));
            showsTickets = true;
        }
    }
    GemContainer->SetActive(showsCoins);
    TicketContainer->SetActive(showsTickets);
}

} // namespace glimmer
