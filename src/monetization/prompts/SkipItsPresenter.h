#pragma once

#include "common/Slot.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace glimmer {

/// What the video path asks the views of the ad-skip tickets. The views fill it at start-up.
class SkipItsPresenter : public Object {
public:
    /// Before a video, for a player without a ticket: tells of the tickets and sells them. Finishes when the player
    /// has dismissed it, whether or not a ticket was bought.
    virtual Task<> OfferTicketsInPlaceOfVideo() = 0;
};

namespace ServiceLocator {
inline Slot<glimmer::SkipItsPresenter> SkipItsPresenter{"SkipItsPresenter"};
} // namespace ServiceLocator

} // namespace glimmer
