#pragma once

#include "engine/scene/Element.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"

namespace game {
class BaseEventReward;
}

namespace glimmer {

/// One prize band of a score event: the places it covers, its chest, and the coins and tickets in it.
/// `UI/Events/EventRewardTier.qml`
class BaseEventRewardTier : public Behaviour {
public:
    /// "1st" for a single place, "4th - 10th" for a range. A band from the fourth place on always shows its range.
    static std::string RankText(const game::BaseEventReward& reward);

    void Setup(const game::BaseEventReward& reward);

private:
    /// By the chest's type; hidden for a band without a chest.
    Element<StateSwitch> ChestSwtich{this, "chestSwtich"};
    Element<TextLabel> RankLabel{this, "rankLabel"};
    Element<> TicketContainer{this, "ticketContainer"};
    Element<TextLabel> TicketAmount{this, "ticketAmount"};
    Element<> GemContainer{this, "gemContainer"};
    Element<TextLabel> GemAmount{this, "gemAmount"};
};

class HighScoreEventRewardTier final : public BaseEventRewardTier {};
class TotalScoreEventRewardTier final : public BaseEventRewardTier {};

} // namespace glimmer
