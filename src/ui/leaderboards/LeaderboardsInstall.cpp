#include "base/Feature.h"
#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "content/KnownETs.h"
#include "game/leaderboards/GameLeaderboardManager.h"
#include "ui/featurebar/FeatureBarButtons.h"
#include "ui/leaderboards/LeaderboardHUDButton.h"

namespace glimmer {

void InstallLeaderboards(Installation& install) {
    namespace SL = ServiceLocator;
    // The first run's steps find it before the bootstrap, and each run makes it anew.
    install.At(Moment::ProcessStart, SL::GameLeaderboard, [] { SL::GameLeaderboard.Emplace(); });
    install.At(Moment::Bootstrap, SL::GameLeaderboard, [] { SL::GameLeaderboard.Emplace(); });
    FeatureBarButtons::Offer<LeaderboardHUDButton>({
        .Slot = FeatureBarSlot::Leaderboards,
        .Layout = LeaderboardHUDButton::Layout,
        .IsShown = [] { return Feature::IsUnlocked(KnownETs::FeatureLeaderboard); },
    });
}

} // namespace glimmer
