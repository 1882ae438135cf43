/*
 * Spells an answer over a row of tiles and runs the countdown that several dialogs share.
 */
#include "ui/quibbo/dialogs/QuibboDialogParts.h"

#include "base/GameTime.h"
#include "base/TimeFormat.h"
#include "common/Text.h"

namespace glimmer {

GLIMMER_SCRIPT(QuibboCountdown);

void ShowAnswer(const Elements<QuibboGameBoardTile>& tiles, const std::string& word) {
    for (std::size_t index = 0; index < tiles.size(); ++index) {
        tiles[index]->SetLetter(Utf16Substring(word, index, 1));
    }
}

void QuibboCountdown::Setup(std::optional<QuibboTimeLimitedWord> period) {
    _period = period;
    SetActive(period.has_value());
    // Sets the text at once, so that no earlier one shows until the next update.
    Update();
}

void QuibboCountdown::Update() {
    if (_period) {
        const TimeSpan left = _period->endTime - GameTime::Now();
        // At exactly zero the time is still shown; `endedText` needs a negative rest.
        NextPuzzleTimerText->SetText(left < TimeSpan::Zero() ? Get<std::string>("endedText")
                                                             : StringUtils::FormatTime(left, 2));
    }
}

} // namespace glimmer
