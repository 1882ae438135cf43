#include "ui/freecash/Freecash.h"

#include "base/GameConstants.h"
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/analytics/Stats.h"
#include "base/configuration/RemoteConfigurationManager.h"
#include "base/localization/Loc.h"
#include "commands/account/FlagCommands.h"
#include "commands/economy/RewardCommands.h"
#include "common/DeploymentSettings.h"
#include "engine/core/Logger.h"
#include "engine/net/Url.h"
#include "monetization/attribution/AdjustManager.h"
#include "platform/Device.h"
#include "platform/PartnerSignUp.h"
#include "player/Player.h"
#include "simulation/Enqueue.h"
#include "ui/dialogs/rewards/CelebrationDialogs.h"

namespace glimmer {
namespace {

constexpr Logger Log{"Freecash"};

constexpr char StatusFlag[] = "freecash_status";
constexpr char FromShopFlag[] = "freecash_fromshop";
constexpr int SignUpStarted = 1;
constexpr int RewardGiven = 2;

Task<std::string> AppSetId() {
    const auto id = std::make_shared<Promise<std::string>>();
    Device::Current().RequestAppSetId([id](std::string appSetId) { id->TrySetResult(std::move(appSetId)); });
    co_return co_await id->GetTask();
}

Task<FreecashSignUp> GatherSignUp(std::string source) {
    FreecashSignUp signUp{
        .BaseUrl = RemoteString("freecash_link", DeploymentSettings::Current().PartnerLinkUrl),
        .Campaign = RemoteString("freecash_campaign_android"),
        .Sub1 = RemoteString("freecash_sub1_android"),
        .Source = std::move(source),
        .AccountId = fmt::format("{}:{}", GameConstants::AppId, GameState::Player->Id()),
        .IsIncentivized = ServiceLocator::Adjust && ServiceLocator::Adjust->IsIncentivized(),
        .AdvertisingId = Device::Current().AdvertisingId(),
    };
    signUp.AppSetId = co_await AppSetId();
    co_return signUp;
}

} // namespace

std::string FreecashSignUpAddress(const FreecashSignUp& signUp) {
    return fmt::format("{}&utm_campaign={}&click_id={}&sub1={}&sub2={}&sub3={}&account_id={}&gaid={}&asid={}",
                       signUp.BaseUrl, signUp.Campaign, signUp.AccountId, signUp.Sub1, signUp.Source,
                       signUp.IsIncentivized ? "incent" : "nonincent", signUp.AccountId, signUp.AdvertisingId,
                       signUp.AppSetId);
}

Task<> FreecashSignUpFlow(std::string source) {
    const std::string address = FreecashSignUpAddress(co_await GatherSignUp(source));
    // The query names the player and the device, so it stays out of the log.
    Log.Info("Freecash url: {}", Url::WithoutQueryValues(address));
    Stats::Count(StatsAction::freecash_sign_up, StatsProp::source, source);
    // Nothing is marked until the partner says that the player signed up: a tap on its link alone earns nothing, now
    // or at a later start.
    if (!co_await PartnerSignUpPage::Current().SignUp(address)) {
        Log.Info("The partner confirmed no sign-up");
        co_return;
    }
    // A given reward stays given: signing up again must not make it pending, and so paid, once more.
    if (GameState::Player->GetFlag(StatusFlag, -1) != RewardGiven) {
        co_await Enqueue(SetFlagCommand::Create({.FlagName = StatusFlag, .FlagValue = SignUpStarted}));
    }
    if (source == "shop") {
        co_await Enqueue(SetFlagCommand::Create({.FlagName = FromShopFlag, .FlagValue = 1}));
    }
    co_await FreecashCheck();
}

Task<bool> FreecashCheck() {
    if (!GameState::Player || GameState::Player->GetFlag(StatusFlag, -1) != SignUpStarted) {
        co_return false;
    }
    co_await FreecashReward();
    co_return true;
}

Task<> FreecashReward() {
    const game::GlobalTuningComponent& tuning = GameState::Player->Tuning();
    const game::Grant grant = GameState::Player->GetFlag(FromShopFlag, -1) == 1
                                  ? tuning.freecash_sign_up_shop_reward()
                                  : tuning.freecash_sign_up_dialog_reward();
    // The mark and the reward go in one batch, and so are saved together: a crash neither loses the reward nor pays it
    // twice. The celebration shows what the grant came to.
    std::vector<game::PlayerCommand> payment;
    payment.push_back(SetFlagCommand::Create({.FlagName = StatusFlag, .FlagValue = RewardGiven}));
    payment.push_back(FreecashGrantCommand::Create({.Grant = grant}));
    std::vector<Task<game::PlayerCommandResult>> booked = EnqueueTogether(std::move(payment));
    co_await booked[0];
    const game::PlayerCommandResult paid = co_await booked[1];
    const auto& grants = paid.generic_grants_command_result().grants();
    co_await SingleRewardCelebrationDialog::Display(grants.empty() ? grant : grants[0],
                                                    Loc::alize("freecash_reward_message"), /*isSystemDialog=*/true);
}

} // namespace glimmer
