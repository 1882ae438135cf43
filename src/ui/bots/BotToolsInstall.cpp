/*
 * Offers developers a "Bots" group with a switch for fast playback and an entry that steps through
 * the forced results.
 */
#include "base/Installation.h"
#include "game/bots/BotTurnGenerator.h"
#include "ui/developer/DeveloperToolOffers.h"

#include <fmt/format.h>

namespace glimmer {
namespace {

std::string BotWinLabel() {
    using namespace BotTurnGenerator;
    return fmt::format("Bot Win: {}", !DebugBotResult ? "n/a" : DebugBotWin ? "win" : "lose");
}

/// No forced result, then a forced win, then a forced loss.
void CycleBotWin() {
    using namespace BotTurnGenerator;
    // From a forced win only `DebugBotWin` drops. From a forced loss `DebugBotResult` drops, and
    // the label reads "n/a" whatever `DebugBotWin` holds.
    const bool wasWin = DebugBotResult && DebugBotWin;
    DebugBotResult = !DebugBotResult || wasWin;
    DebugBotWin = !wasWin;
}

} // namespace

void InstallBotTools(Installation& /*install*/) {
    AllDeveloperTools.Offer("Bots", {
                                        Toggle("Bots: ", BotTurnGenerator::DebugFastPlayback, "fast", "default"),
                                        {BotWinLabel, CycleBotWin},
                                    });
}

} // namespace glimmer
