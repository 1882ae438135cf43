#include "base/Feature.h"
#include "base/GameState.h"
#include "base/Installation.h"
#include "base/analytics/AnalyticsPropertyOffers.h"
#include "base/startup/StartupActions.h"
#include "commands/admin/AdminCommand.h"
#include "content/KnownETs.h"
#include "engine/core/Logger.h"
#include "engine/core/ScopeGuard.h"
#include "monetization/rewarded/RewardedPlayManager.h"
#include "player/Player.h"
#include "player/RequirementValueOffers.h"
#include "schema/requirements.pb.h"
#include "services/rewarded/RewardedRecords.h"
#include "simulation/Enqueue.h"
#include "ui/developer/DeveloperToolOffers.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/featurebar/FeatureBarButtons.h"
#include "ui/framework/BaseScene.h"
#include "ui/framework/LoadingScreen.h"
#include "ui/framework/UIManager.h"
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

constexpr Logger Log{"DeveloperSettingsDialog"};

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
    std::shared_ptr<void> HoldTheScreen() override { return std::make_shared<LoadingOverlay>(); }
};

/// The bars that the player's turns filled, shown and their offers completed on the lobby's next showing: played
/// turns queue them, and nothing else pays them. A pass that a completion stops keeps the queue for the next showing.
/// As the other ceremonies of what play earned, it lets the chain go on once it is over.
Task<bool> ShowFilledBars() {
    static bool isShowing = false;
    const Ref<RewardedPlayManager> manager = ServiceLocator::RewardedPlay.Get();
    if (isShowing || !manager || !RewardedPlayManager::ActiveUser() || !GameState::Player ||
        GameState::Player->Record().rewarded_progressive_queued_events().empty() || !manager->IsProgressiveLtv()) {
        co_return false;
    }
    // A showing of the lobby while a pass runs starts no second one.
    const ScopeGuard showing = HoldFlag(isShowing);
    // The notices let taps through, and the pass goes on from them to the reward without a tap: the lobby takes
    // none until the pass is over, so that the reward opens over the lobby and not over a game entered meanwhile.
    // What it waits on without a dialog is one completion at a time, each ended by the requests' time-out and
    // retries; one left unanswered ends the pass, with the queue kept.
    const ScopeGuard lobbyHeld = ServiceLocator::UI && ServiceLocator::UI->ActiveScene
                                     ? ServiceLocator::UI->ActiveScene->BlockInput()
                                     : ScopeGuard();
    co_await manager->FlushRewardedProgressiveQueuedEvents();
    co_return false;
}

Task<bool> ShowProgressiveLtvLogs() {
    const std::string& log = GameState::Player->Record().rewarded_progressive_debug_log();
    Log.Error("{}", log);
    return AlertDialog::Display("Progressive Ltv Logs", log, "Ok");
}

std::optional<OutsideExperimentState> ReadProgrammeExperiments() {
    const std::shared_ptr<const RewardedUser> rewarded = RewardedPlayManager::ActiveUser();
    if (!rewarded) {
        return std::nullopt;
    }
    OutsideExperimentState state;
    state.Assigned.insert(rewarded->Variants.begin(), rewarded->Variants.end());
    state.Overridden.insert(rewarded->ExperimentOverrides.begin(), rewarded->ExperimentOverrides.end());
    return state;
}

Task<> SetProgrammeOverrides(std::map<std::string, int32_t> overrides) {
    if (ServiceLocator::RewardedPlay) {
        co_await ServiceLocator::RewardedPlay->DevSetExperimentOverrides(std::move(overrides));
    }
}

} // namespace

void InstallRewardedPlayViews(Installation& install) {
    namespace SL = ServiceLocator;
    AllDeveloperTools.Offer(
        "RewardedPlay",
        {
            {"Rwrd Ltv Logs", Starts(ShowProgressiveLtvLogs)},
            {"Rwrd Ltv Prog++",
             Starts([] { return Enqueue(AdminCommand::DevAction({.Name = "IncrementRewardedProgressiveLtvBar"})); })},
        });
    OutsideExperimentSources.Offer("RewardedPlay", {.Names = &KnownRewardedExperiments::GetAllExperimentNames,
                                                    .Read = &ReadProgrammeExperiments,
                                                    .SetOverrides = &SetProgrammeOverrides});
    install.At(Moment::Bootstrap, SL::RewardedPlayPresenter,
               [] { SL::RewardedPlayPresenter.Emplace<RewardedPlayDialogs>(); });
    install.Awaiting(Moment::DayTurned, SL::RewardedPlay, &RewardedUserDependencyAction::ReadAgain);
    HomeAutoDialogs.Offer("RewardedBars", {.TryShow = &ShowFilledBars});
    FeatureBarButtons::Offer<RewardedAppHUDButton>({
        .Slot = FeatureBarSlot::RewardedApp,
        .Layout = RewardedAppHUDButton::Layout,
        .IsShown =
            [] {
                return GameState::Player && Feature::IsUnlocked(KnownETs::FeatureRewardedApp) &&
                       RewardedPlayManager::ActiveUser();
            },
    });
    HomeRightPills.Offer(
        "RewardedPlay",
        {.Layout = "UI/Freecash/FreecashLobbyPill",
         .Element = "freecashPill",
         .Applies = [](GameObject& /*pill*/) { return Feature::IsUnlocked(KnownETs::FeatureFreecash); },
         .Show = [](GameObject& pill, const std::function<void()>& /*renderAgain*/) { pill.SetActive(true); }});
    // The programme's cash and milestones, while it is open to the player.
    PlayerPropertySources.Offer("RewardedPlay", {.Values = [](const Player*, DateTime) -> PlayerPropertyValues {
                                    const std::shared_ptr<const RewardedUser> rewarded =
                                        RewardedPlayManager::ActiveUser();
                                    if (!rewarded || !Feature::IsUnlocked(KnownETs::FeatureRewardedApp)) {
                                        return {};
                                    }
                                    int64_t claimed = 0;
                                    for (const GiftcardRecord& card : rewarded->GiftcardRecords) {
                                        claimed += card.USDPenniesWithdrawn;
                                    }
                                    int64_t completed = 0;
                                    for (const auto& [app, progress] : rewarded->ProgressionByApp) {
                                        completed += static_cast<int64_t>(progress.CompletedOffers.size());
                                    }
                                    return {{StatsUserProp::gp_cash, rewarded->USDPenniesBalance()},
                                            {StatsUserProp::gp_cash_claimed, claimed},
                                            {StatsUserProp::gp_milestone_completed, completed}};
                                }});
    ExperimentSources.Offer("RewardedPlay", {.Entries = [] {
                                std::vector<std::string> entries;
                                if (const std::shared_ptr<const RewardedUser> rewarded =
                                        RewardedPlayManager::ActiveUser()) {
                                    for (const auto& [name, state] : rewarded->ExperimentStates) {
                                        entries.push_back(fmt::format("{}_{}", name, state.assigned_treatment()));
                                    }
                                }
                                return entries;
                            }});
    FeatureRequirementValues.Offer("RewardedUser", {.Measure = [](const Player&, const game::Requirement&, DateTime) {
                                       return RewardedPlayManager::ActiveUser() != nullptr;
                                   }});
    FeatureRequirementValues.Offer("RewardedExperimentVariant",
                                   {.Measure = [](const Player&, const game::Requirement& requirement, DateTime) {
                                       const auto user = RewardedPlayManager::ActiveUser();
                                       return user ? user->GetExperimentVariant(requirement.check_subject(), 0) : 0;
                                   }});
}

} // namespace glimmer
