#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Element.h"
#include "engine/ui/TextLabel.h"
#include "game/quibbo/QuibboActiveBoardWord.h"
#include "ui/quibbo/board/QuibboGameBoardTile.h"

namespace glimmer {

/// Spells the word, one letter a tile.
void ShowAnswer(const Elements<QuibboGameBoardTile>& tiles, const std::string& word);

/// Counts down to the end of a word's period, and then shows its layout's `endedText`.
class QuibboCountdown final : public Behaviour {
public:
    /// Hides it without a period.
    void Setup(std::optional<QuibboTimeLimitedWord> period);

private:
    void Update() override;

    Element<TextLabel> NextPuzzleTimerText{this, "nextPuzzleTimerText"};
    std::optional<QuibboTimeLimitedWord> _period;
};

} // namespace glimmer
