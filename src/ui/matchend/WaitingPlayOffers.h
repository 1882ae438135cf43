#pragma once

#include "base/Offers.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"

#include <functional>
#include <memory>

namespace glimmer {

class NotMyTurnOverlayCellView;

/// A feature's kind of cell on the list of things to play while waiting, drawn into the cell's layout. Each cell makes
/// one for each offer when it is made itself, and declares the elements it needs of the cell's layout as its own
/// members, bound to the cell (`Element<T> Label{&cell, "labelName"}`).
class WaitingCellPart : public Object {
public:
    explicit WaitingCellPart(NotMyTurnOverlayCellView& cell) : Cell(cell) {}

    virtual void Render() = 0;
    /// The cell has been tapped.
    virtual Task<> Begin() = 0;

protected:
    NotMyTurnOverlayCellView& Cell;
};

/// Something that a feature offers to play while the match on screen waits.
struct WaitingPlay {
    /// Whether the list holds it now.
    std::function<bool()> IsOffered;
    std::function<std::shared_ptr<WaitingCellPart>(NotMyTurnOverlayCellView& cell)> Make;

    template <class T>
    static WaitingPlay Of(std::function<bool()> isOffered) {
        return {.IsOffered = std::move(isOffered),
                .Make = [](NotMyTurnOverlayCellView& cell) { return std::make_shared<T>(cell); }};
    }
};

/// The list holds the video for waiting, these, my matches on my turn, the suggested opponents and a new game, then
/// the plays after them.
inline Offers<WaitingPlay> WaitingPlaysBeforeMatches{"The waiting list's plays before the matches", {"DailyChallenge"}};
inline Offers<WaitingPlay> WaitingPlaysAfterMatches{"The waiting list's plays after the matches",
                                                    {"HighScoreEvent", "TotalScoreEvent"}};

} // namespace glimmer
