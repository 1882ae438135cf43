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

Task<> ShowReward(int rewardPennies, int nextRewardPennies, int paidLaterPennies) {
    co_await RewardedProgressiveLtvRewardDialog::Display(rewardPennies, nextRewardPennies, paidLaterPennies);
}

/// The notice leaves by itself, and the pass goes on from it without a tap: the screen takes none while it shows, so
/// that what follows it opens where it did. It holds for its animation only, never for an answer.
Task<> ShowIncrement(game::RewardedProgressiveLtvIncrementedModelEvent event) {
    const ScopeGuard held = ServiceLocator::UI && ServiceLocator::UI->ActiveScene
                                ? ServiceLocator::UI->ActiveScene->BlockInput()
                                : ScopeGuard();
    co_await RewardedProgressiveLtvNotificationDialog::Display(std::move(event));
}

class RewardedPlayDialogs final : public RewardedPlayPresenter {
public:
    Task<> CelebrateOffer(std::shared_ptr<const RewardedAppOffer> offer) override {
        return Celebrate(std::move(offer));
    }
    Task<> ShowProgressiveLtvReward(int rewardPennies, int nextRewardPennies, int paidLaterPennies) override {
        return ShowReward(rewardPennies, nextRewardPennies, paidLaterPennies);
    }
    Task<> ShowProgressiveLtvIncrement(game::RewardedProgressiveLtvIncrementedModelEvent event) override {
        return ShowIncrement(std::move(event));
    }
};

Task<bool> ShowFilledBars(RewardedPlayManager::ProgressiveLtvPass pass, std::shared_ptr<ScopeGuard> /*passing*/) {
    if (const Ref<RewardedPlayManager> manager = ServiceLocator::RewardedPlay.Get()) {
        // A notice closes by itself and lets taps through, and the pass goes on from it without a tap: what follows a
        // notice after which the lobby no longer shows alone waits for the next showing.
        co_await manager->ShowProgressiveLtvPass(std::move(pass), &IsHomeShownAlone);
    }
    co_return false;
}

/// The bars that the player's turns filled, completed with the service while the lobby stays free and shown on the
/// lobby's next showing: played turns queue them, and nothing else pays them. What the service paid while the player
/// went into a game or opened a dialog stays owed in the save, its queue kept, for the next showing. As the other
/// ceremonies of what play earned, it lets the chain go on once it is over.
Task<HomeShowing> FindFilledBars() {
    static bool isPassing = false;
    const Ref<RewardedPlayManager> manager = ServiceLocator::RewardedPlay.Get();
    if (isPassing || !manager || !RewardedPlayManager::ActiveUser() || !GameState::Player ||
        GameState::Player->Record().rewarded_progressive_queued_events().empty() || !manager->IsProgressiveLtv()) {
        co_return nullptr;
    }
    // A showing of the lobby while a pass runs, from the service's answer to the end of its showing, starts no second.
    auto passing = std::make_shared<ScopeGuard>(HoldFlag(isPassing));
    RewardedPlayManager::ProgressiveLtvPass pass = co_await manager->FindProgressiveLtvPass();
    if (pass.Steps.empty() && pass.Clears == 0) {
        co_return nullptr;
    }
    co_return [pass = std::move(pass), passing = std::move(passing)] { return ShowFilledBars(pass, passing); };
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
    HomeAutoDialogs.Offer("RewardedBars", {.FindDue = &FindFilledBars});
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
