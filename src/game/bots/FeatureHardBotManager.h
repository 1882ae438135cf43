#pragma once

#include "engine/core/Object.h"
#include "schema/tuning_match.pb.h"

namespace glimmer {

/// Decides when a match is played against a harder bot, against which, and what the player is offered before it.
class FeatureHardBotManager final : public Object {
public:
    /// Is 1 from the creation of a hard match until its offer has been shown.
    static constexpr auto Counter_HardBotOffer = "hard_bot_offer";

    /// Needs the active player's content.
    void Init();

    bool IsFeatureUnlocked() const;

    /// Draws anew at every call.
    bool ShouldNextBotMatchBeHard() const;

    /// A bot difficulty. 0, which makes the match an ordinary one, when the content lists none.
    int GetNextHardBotEtid() const;

    /// Null when none qualifies.
    const game::HardBotOffer* GetOffer() const;

private:
    game::FeatureHardBotComponent _tuning;
};

} // namespace glimmer
