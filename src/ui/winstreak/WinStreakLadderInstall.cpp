#include "base/Installation.h"
#include "engine/core/Waits.h"
#include "ui/matchend/MatchEndOverlay.h"
#include "ui/winstreak/WinStreakLadderDialog.h"

namespace glimmer {
namespace {

/// The ladder of win streaks climbs, or falls, once the wins are counted.
class WinStreakLadderMatchEndPart final : public MatchEndPart {
public:
    using MatchEndPart::MatchEndPart;

    Task<> AfterWins() override {
        if (!WinStreakLadderDialog::ShouldShow()) {
            co_return;
        }
        co_await Delay(MatchEndOverlay::PauseBeforeDialog);
        co_await WinStreakLadderDialog::Display(Overlay.Won());
        Overlay.MyProfileWidget().SetWinStreak();
    }
};

} // namespace

void InstallWinStreakLadder(Installation& /*install*/) {
    MatchEndParts.Offer("WinStreakLadder", MatchEndOffer::Of<WinStreakLadderMatchEndPart>());
}

} // namespace glimmer
