#include "base/Feature.h"
#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "content/KnownETs.h"
#include "game/leaderboards/DailyLeaderboardManager.h"
#include "game/leaderboards/GameLeaderboardManager.h"
#include "ui/dialogs/prompts/AnnouncementDialogs.h"
#include "ui/featurebar/FeatureBarButtons.h"
#include "ui/leaderboards/DailyLeaderboardViews.h"
#include "ui/leaderboards/LeaderboardHUDButton.h"

namespace glimmer {
namespace {

class DailyLeaderboardDialogs final : public DailyLeaderboardPresenter {
public:
    Task<bool> ShowLeaderboardOver(bool isDaily, game::BaseEventReward rewardTier, int rank, int score,
                                   game::DailyLeaderboardType type) override {
        return DailyLeaderboardOverDialog::Display(isDaily, std::move(rewardTier), rank, score, type);
    }

    Task<bool> ShowRewardChest(std::string chestType, std::vector<game::Grant> grants, int rank,
                               std::string source) override {
        return EventChestOverlayDialog::Display(std::move(chestType), std::move(grants), rank, std::move(source));
    }
};

} // namespace

void InstallLeaderboards(Installation& install) {
    namespace SL = ServiceLocator;
    // The first run's steps find it before the bootstrap, and each run makes it anew.
    install.At(Moment::ProcessStart, SL::GameLeaderboard, [] { SL::GameLeaderboard.Emplace(); });
    install.At(Moment::Bootstrap, SL::GameLeaderboard, [] { SL::GameLeaderboard.Emplace(); });
    install.At(Moment::Bootstrap, SL::DailyLeaderboardPresenter,
               [] { SL::DailyLeaderboardPresenter.Emplace<DailyLeaderboardDialogs>(); });
    install.At(Moment::PlayerLoaded, SL::DailyLeaderboardManager, [] {
        SL::DailyLeaderboardManager.Emplace();
        SL::DailyLeaderboardManager->Init();
    });
    FeatureBarButtons::Offer<LeaderboardHUDButton>({
        .Slot = FeatureBarSlot::Leaderboards,
        .Layout = LeaderboardHUDButton::Layout,
        .IsShown = [] { return Feature::IsUnlocked(KnownETs::FeatureLeaderboard); },
    });
}

} // namespace glimmer
