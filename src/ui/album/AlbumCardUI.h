#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Task.h"
#include "engine/scene/Element.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "schema/collection_content.pb.h"

namespace glimmer {

/// One album card: face down while it is being dealt, face up in the pack and on its page, greyed while not owned.
class AlbumCardUI final : public Behaviour {
public:
    static constexpr char FlipSound[] = "AlbumCardFlip";

    /// Face down, ready to be turned over.
    void DisplayInPackOpen(const game::AlbumCardComponent& card, bool isNew);
    /// Face up, as the page shows it: owned or not, with its new badge while the player has not looked at it.
    void DisplayInAlbum(const game::AlbumEventComponent& event, int cardEtid);
    Task<> StartFlipping(float delaySeconds);
    Task<> FlipCard();

    GameObject& CardContainer() const { return *_cardContainer; }

private:
    struct Ownership : LayoutStates<Ownership> {
        static constexpr State Owned{"owned"}, NotOwned{"not_owned"};
    };

    void ShowFace(const game::AlbumCardComponent& card);

    Element<> _cardContainer{this, "cardContainer"};
    Element<> CardFront{this, "cardFront"};
    Element<> CardBack{this, "cardBack"};
    Element<> CardDisabled{this, "cardDisabled"};
    Element<Animator> CardAnimation{this, "cardAnimation"};
    Switch<Ownership> OwnedSwitch{this, "ownedSwitch"};
    Element<StateSwitch> StarsSwitch{this, "starsSwitch"};
    Element<> IconContainer{this, "iconContainer"};
    Elements<TextLabel> CardName{this, "cardName"};
    Element<> NewBadge{this, "newBadge"};
};

} // namespace glimmer
