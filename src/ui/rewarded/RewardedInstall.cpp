#include "base/Feature.h"
#include "base/GameState.h"
#include "base/Installation.h"
#include "content/KnownETs.h"
#include "monetization/rewarded/RewardedPlayManager.h"
#include "ui/featurebar/FeatureBarButtons.h"
#include "ui/lobby/home/HomeOffers.h"
#include "ui/rewarded/RewardedDialogs.h"
#include "ui/rewarded/RewardedTab.h"

namespace glimmer {

/// The feature bar's button of the programme, which opens its tab.
class RewardedAppHUDButton final : public Behaviour {
public:
    static constexpr char Layout[] = "UI/Rewarded/RewardedAppHUDButton";

private:
    void OnClick() { WrapErrors(RewardedAppTabDialog::Display()); }

    Tap _button{this, "button", &RewardedAppHUDButton::OnClick};
};
GLIMMER_SCRIPT(RewardedAppHUDButton);

namespace {

Task<> Celebrate(std::shared_ptr<const RewardedAppOffer> offer) {
    co_await RewardedAppOfferCelebrateDialog::Display(std::move(offer));
}

Task<> ShowReward(int rewardPennies, int nextRewardPennies) {
    co_await RewardedProgressiveLtvRewardDialog::Display(rewardPennies, nextRewardPennies);
}

Task<> ShowIncrement(game::RewardedProgressiveLtvIncrementedModelEvent event) {
    co_await RewardedProgressiveLtvNotificationDialog::Display(std::move(event));
}

class RewardedPlayDialogs final : public RewardedPlayPresenter {
public:
    Task<> CelebrateOffer(std::shared_ptr<const RewardedAppOffer> offer) override {
        return Celebrate(std::move(offer));
    }
    Task<> ShowProgressiveLtvReward(int rewardPennies, int nextRewardPennies) override {
        return ShowReward(rewardPennies, nextRewardPennies);
    }
    Task<> ShowProgressiveLtvIncrement(game::RewardedProgressiveLtvIncrementedModelEvent event) override {
        return ShowIncrement(std::move(event));
    }
};

} // namespace

void InstallRewardedPlayViews(Installation& install) {
    namespace SL = ServiceLocator;
    install.At(Moment::Bootstrap, SL::RewardedPlayPresenter,
               [] { SL::RewardedPlayPresenter.Emplace<RewardedPlayDialogs>(); });
    FeatureBarButtons::Offer<RewardedAppHUDButton>({
        .Slot = FeatureBarSlot::RewardedApp,
        .Layout = RewardedAppHUDButton::Layout,
        .IsShown =
            [] {
                return GameState::Player && Feature::IsUnlocked(KnownETs::FeatureRewardedApp) &&
                       GameState::RewardedUser();
            },
    });
    HomeRightPills.Offer(
        "RewardedPlay",
        {.Element = "freecashPill", .TryShow = [](GameObject& pill, const std::function<void()>& /*renderAgain*/) {
             const bool isUnlocked = Feature::IsUnlocked(KnownETs::FeatureFreecash);
             pill.SetActive(isUnlocked);
             return isUnlocked;
         }});
}

} // namespace glimmer
