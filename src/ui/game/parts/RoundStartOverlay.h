#pragma once

#include "engine/scene/Element.h"
#include "engine/ui/TextLabel.h"

namespace game {
class ZorbickBoardComponent;
}

namespace glimmer {

/// Announces a round: a row of tiles, one for each round's letter multiplier, slides on to the one that begins.
class RoundStartOverlay final : public Behaviour {
public:
    /// Finishes when it has played, and stays until it is hidden.
    Task<> Display(const game::ZorbickBoardComponent& board, int round, int totalRounds);
    void Hide() { SetActive(false); }

private:
    /// Fades the tiles that stand further out than the current one's neighbours, which the row would cut off.
    void Update() override;
    void PlaceRoundTiles(const game::ZorbickBoardComponent& board, int round, int totalRounds);
    Task<> AnimateNextRound();
    float Pitch() const;
    /// The room that the active tile's neighbours give it.
    float Swell() const;

    Element<TextLabel> RoundText{this, "roundText"};
    Element<> BottomText{this, "bottomText"};
    Elements<> RoundContainers{this, "roundTiles"};
};

} // namespace glimmer
