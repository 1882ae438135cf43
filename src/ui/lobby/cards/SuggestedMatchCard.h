#pragma once

#include "engine/ui/StateSwitch.h"
#include "game/lobby/SuggestedMatchManager.h"
#include "ui/widgets/profile/PlayerProfileWidget.h"

namespace glimmer {

/// An opponent whom the lobby suggests. A tap starts the match and uses the suggestion up.
class SuggestedMatchCard final : public Behaviour {
public:
    void Render(const SuggestedMatch& suggestion);

private:
    Task<> OnPlayClicked();

    // By the suggestion's background and statistic.
    Element<StateSwitch> BgStateSwitch{this, "bgStateSwitch"};
    Element<StateSwitch> StatSwitch{this, "stateSwitch"};
    Element<PlayerProfileWidget> ProfileWidget{this, "playerProfile"};
    Tap _card{this, "card", &SuggestedMatchCard::OnPlayClicked};
    Tap _play{this, "playButton", &SuggestedMatchCard::OnPlayClicked};
    SuggestedMatch _suggestion;
    bool _isClicking = false;
};

} // namespace glimmer
