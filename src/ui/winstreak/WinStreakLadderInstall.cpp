#include "base/GameState.h"
#include "base/Installation.h"
#include "commands/admin/AdminCommand.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"
#include "ui/developer/DeveloperToolOffers.h"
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
        if (!co_await Overlay.PauseBeforeDialogOfThisDisplay()) {
            co_return;
        }
        const int display = Overlay.CurrentDisplay();
        co_await WinStreakLadderDialog::Display(Overlay.Won());
        // The ladder may have bought the streak back. An overlay gone meanwhile has no badge to draw it on.
        if (!Overlay.IsStale(display)) {
            Overlay.MyProfileWidget().SetWinStreak();
        }
    }
};

/// Moves my streak as a match would, and shows the ladder.
Task<> MoveWinStreak(bool matchWon) {
    if (!GameState::Player->Record().has_player_stats()) {
        co_return;
    }
    co_await Enqueue(AdminCommand::MoveWinStreak(matchWon));
    co_await WinStreakLadderDialog::Display(matchWon);
}

} // namespace

void InstallWinStreakLadder(Installation& /*install*/) {
    MatchEndParts.Offer("WinStreakLadder", MatchEndOffer::Of<WinStreakLadderMatchEndPart>());
    AllDeveloperTools.Offer(
        "WinStreak",
        {{.Label = "Win streak++", .Action = [] { WrapErrors(MoveWinStreak(true)); }, .LeavesHub = true},
         {.Label = "Win streak broken", .Action = [] { WrapErrors(MoveWinStreak(false)); }, .LeavesHub = true}});
}

} // namespace glimmer
