#include "ui/framework/AdBreakLoadingScreen.h"

#include "commands/economy/ResourceCommands.h"
#include "common/ExactMath.h"
#include "content/KnownETs.h"
#include "engine/core/Waits.h"
#include "simulation/Enqueue.h"
#include "ui/widgets/rewards/FlyUpText.h"

namespace glimmer {

GLIMMER_SCRIPT(AdBreakLoadingScreen);

Task<> AdBreakLoadingScreen::Display() {
    return LoadingScreen::Display({}, {}, AssetPath);
}

Task<> AdBreakLoadingScreen::DisplayInstance(std::string title, std::string body) {
    co_await LoadingScreen::DisplayInstance(std::move(title), std::move(body));
    const double showSeconds = Setting<double>("showSeconds");
    co_await Delay(std::chrono::milliseconds(TruncateToInt(showSeconds * 1000)));
}

Task<> AdBreakLoadingScreen::HideInstance() {
    // Saved at once, as what an ad pays is. Whatever the grant reports, the overlay goes and the text rises.
    co_await EnqueueAndSave(
        GrantResourceCommand::Create({.ResourceEtid = KnownETs::Coins, .Amount = Coins, .Source = Source}));
    co_await LoadingScreen::HideInstance();
    co_await FlyUpText::Play(KnownETs::Coins, Coins);
}

} // namespace glimmer
