#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "game/dueljourney/DuelJourneyManager.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "ui/dialogs/rewards/ChestDialogs.h"
#include "ui/dueljourney/DuelJourneyBossViews.h"

namespace glimmer {
namespace {

class DuelJourneyDialogs final : public DuelJourneyPresenter {
public:
    Task<> ShowRewardChest(std::string chestType, std::vector<game::Grant> grants) override {
        return ChestOverlayDialog::Display(std::move(chestType), std::move(grants), /*systemDialog=*/false);
    }

    Task<bool> ShowBossDefeated() override { return DuelJourneyBossDefeatedDialog::Display(); }

    Task<> ShowMyBossStats() override {
        const SocialManager* social = ServiceLocator::Social.Get();
        const Ref<ProfileManager> profiles = social ? social->Profiles() : nullptr;
        return DuelJourneyBossStatsDialog::Display(profiles ? profiles->Me() : nullptr);
    }
};

} // namespace

void InstallDuelJourneyScreens(Installation& install) {
    install.At(Moment::Bootstrap, ServiceLocator::DuelJourneyPresenter,
               [] { ServiceLocator::DuelJourneyPresenter.Emplace<DuelJourneyDialogs>(); });
}

} // namespace glimmer
