#include "ui/developer/DeveloperSettingsDialog.h"

#include "base/Environment.h"
#include "base/GameConstants.h"
#include "base/GameRoot.h"
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "base/localization/Loc.h"
#include "base/logging/BugSnagManager.h"
#include "base/services/LocalNotifManager.h"
#include "base/services/RateAppManager.h"
#include "commands/admin/AdminCommand.h"
#include "common/ApplicationVersion.h"
#include "common/Parse.h"
#include "common/Text.h"
#include "content/KnownETs.h"
#include "content/delivery/ManifestManager.h"
#include "engine/core/Logger.h"
#include "engine/core/Waits.h"
#include "game/bots/BotTurnGenerator.h"
#include "meta/tutorial/UXScriptManager.h"
#include "monetization/ads/AdMediationManager.h"
#include "monetization/ads/MainAdBanner.h"
#include "monetization/attribution/AdjustManager.h"
#include "platform/CarrierInfo.h"
#include "player/Player.h"
#include "services/account/UserAccountManager.h"
#include "services/social/ProfileManager.h"
#include "services/social/PushNotificationManager.h"
#include "services/social/SocialManager.h"
#include "simulation/Enqueue.h"
#include "simulation/ISimulationManager.h"
#include "ui/developer/DeviceTools.h"
#include "ui/developer/PlayerTools.h"
#include "ui/developer/ServiceTools.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/dialogs/ConfirmDialog.h"
#include "ui/dialogs/rewards/ChestDialogs.h"
#include "ui/game/GameScreenView.h"
#include "ui/scratchcard/ScratchCardDialog.h"

namespace glimmer {
namespace {

constexpr Logger Log{"DeveloperSettingsDialog"};

constexpr int GridColumns = 3;
constexpr bool Dangerous = true;
constexpr int CoinsPerTap = 10'000;
constexpr auto AdsDisabledCounter = "admin_ads_disabled";
constexpr auto TestAdvertisingId = "OHVXYIAL";

/// An action that starts a task and does not wait for it.
std::function<void()> Starts(std::invocable auto start) {
    return [start] { WrapErrors(start()); };
}

std::function<void()> Sends(const char* devAction) {
    return Starts([devAction] { return Enqueue(AdminCommand::DevAction({.Name = devAction})); });
}

Task<> SendWithSound(game::PlayerCommand command) {
    ServiceLocator::Sound->PlayClip("AdminAction");
    co_await Enqueue(std::move(command));
    Log.Info("Command completed");
}

Task<> AddCoins() {
    Log.Info("On add cash clicked");
    return SendWithSound(AdminCommand::ResourceGrant({.ResourceEtid = KnownETs::Coins, .Amount = CoinsPerTap}));
}

Task<> ToggleAds() {
    const bool areAdsOn = GameState::Player->GetCounterValue(AdsDisabledCounter) < 1;
    return SendWithSound(AdminCommand::SetCounter({.CounterName = AdsDisabledCounter, .Amount = areAdsOn ? 1 : 0}));
}

void ForgetMe() {
    ConfirmDialog::DisplayWarning("This will delete ALL your saved data and start over", [](bool isConfirmed) {
        if (!isConfirmed) {
            WrapErrors(DeveloperSettingsDialog::Display());
            return;
        }
        Log.Error("Forgetting Player");
        ServiceLocator::UserAccountManager->DangerFlushLocalIdentity();
        GameRoot::Current->Restart();
    });
}

void RestartApp() {
    Log.Info("On restart clicked");
    GameRoot::Current->Restart();
}

Task<bool> ShowSamplePopup() {
    Log.Info("Opening sample popup");
    return AlertDialog::Display("Sample Dialog", "Sample Body", "OK");
}

Task<bool> ShowRewardedLtvLogs() {
    const std::string& log = GameState::Player->Record().rewarded_progressive_debug_log();
    Log.Error("{}", log);
    return AlertDialog::Display("Progressive Ltv Logs", log, "Ok");
}

Task<RateAppResult> RateApp() {
    Log.Info("Admin Rate App triggered");
    return ServiceLocator::RateApp->PromptForRating();
}

void SendLocalNotification() {
    NotificationContent content;
    content.Body = Loc::alize(LocalizationSheet::Notifications, "test_notif");
    const DateTime soonest = DateTime::UtcNow().AddSeconds(LocalNotifManager::MinDelaySeconds + 1);
    ServiceLocator::LocalNotifs->ScheduleLocalNotification(soonest, std::move(content));
}

void Panic() {
    GameRoot::Current->Panic({"debug panic", "debug panic body", "debug panic message", PanicSolution::Restart});
}

Task<bool> ReportOwnPicture() {
    return ServiceLocator::Social->ReportProfilePicture(ServiceLocator::Social->Profiles()->Me());
}

Task<> SkipFtue() {
    ServiceLocator::SimulationManager->SetPersistenceEnabled(true);
    if (ServiceLocator::UXScripts) {
        ServiceLocator::UXScripts->ForceCompleteCurrentScript();
    }
    co_await Enqueue(AdminCommand::SkipFtue());
    // Skipped, the lobby's and the chest's lessons do not come after it either.
    co_await Enqueue(AdminCommand::CompleteFirstLessons());
    co_await Delay(500ms);
    ServiceLocator::SimulationManager->Suspend();
    co_await Delay(500ms);
    GameRoot::Current->Restart();
}

Task<> SetAverageDailyTurns() {
    if (const auto turns = TryParseInt(co_await AskForNumber())) {
        co_await Enqueue(AdminCommand::DevAction({.Name = "DailyAvgTurns", .Argument = *turns}));
    }
}

Task<> OpenFreeChest() {
    const game::PlayerCommandResult result = co_await Enqueue(AdminCommand::DevAction({.Name = "FreeChest"}));
    const auto& grants = result.generic_grants_command_result().grants();
    co_await ChestOverlayDialog::Display("wood", std::vector<game::Grant>(grants.begin(), grants.end()));
}

Tool Toggle(const char* name, bool& value, const char* on, const char* off) {
    return {[=, &value] { return std::string(name) + (value ? on : off); }, [&value] { value = !value; }};
}

std::string BotWinLabel() {
    using namespace BotTurnGenerator;
    return fmt::format("Bot Win: {}", !DebugBotResult ? "n/a" : DebugBotWin ? "win" : "lose");
}

void CycleBotWin() {
    using namespace BotTurnGenerator;
    const bool wasWin = DebugBotResult && DebugBotWin;
    DebugBotResult = !DebugBotResult || wasWin;
    DebugBotWin = !wasWin;
}

std::string HighCpmLabel() {
    const bool isReady = ServiceLocator::Ads && ServiceLocator::Ads->IsHighCPMRewardedAdSlotReady();
    return fmt::format("RV HCPM: {}", TrueOrFalse(isReady));
}

void ToggleHighCpm() {
    ServiceLocator::Ads->SetDebugDisableHighCpmRewardedAd(!ServiceLocator::Ads->DebugDisableHighCpmRewardedAd());
}

std::string DescribeAdFrequency() {
    const RuntimeAdFrequency& frequency = ServiceLocator::Ads->Frequency();
    if (!frequency.RunTimeFrequencyEnabled()) {
        return "Ad Frequency: Not Configured";
    }
    const std::optional<AdTuning> tuning = frequency.GetPlayerAdTuning();
    if (!tuning) {
        return "Ad Frequency: MAPPING FAILURE";
    }
    constexpr std::array levels{"Unknown", "Low", "Medium", "High"};
    return fmt::format("Ad Frequency: {}\nPlayer Behaviour: E:{},P:{}", tuning->Describe(),
                       levels.at(static_cast<std::size_t>(frequency.GetEngagementLevel(*GameState::Player))),
                       levels.at(static_cast<std::size_t>(frequency.GetProgressionLevel(*GameState::Player))));
}

std::string DescribeSession(const std::string& firebaseToken) {
    const Environment& environment = *Environment::Current;
    return Join(
        {
            fmt::format("Player: {}", GameState::Player->Id()),
            "System Language: " + environment.SystemLocale(),
            "Environment: " + GameConstants::EnvName(),
            "Platform: " + environment.Platform,
            "Adjust ID " + ServiceLocator::Adjust->AdId(),
            "Application Version: " + ToVersionString(environment.AppVersion.value()),
            "Manifest Version: " + ServiceLocator::Manifest->LoadedVersionString(),
            "DL Version: " + environment.DemoloomVersion,
            "Carrier: " + CarrierInfo::GetCarrierName(),
            fmt::format("Incentivized: {}", TrueOrFalse(ServiceLocator::Adjust->IsIncentivized())),
            DescribeAdFrequency(),
            fmt::format("Android Version: {}", environment.AndroidVersion()),
            "Max SDK Keywords: " + Join(AdMediationManager::MaxTargettingKeywords(), ","),
            "Ad ID: " + environment.AdvertisingId(),
            "Firebase Token: " + firebaseToken,
            "Built On: " + environment.BuiltOnString,
        },
        "\n");
}

} // namespace

GLIMMER_SCRIPT(DeveloperSettingsDialog);

void DeveloperSettingsDialog::Show() {
    SetTitle("Developer");
    AddRow({"Common tools", Expand(CommonTools()), GridColumns});
    AddRow({"All tools", Expand(OtherTools()), GridColumns});
    AddRow({[this] { return DebugText; }});
    if (MainAdBanner::Instance) {
        MainAdBanner::Instance->HideIfShown();
    }
    WrapErrors(RenderDebugText());
}

void DeveloperSettingsDialog::Close() {
    if (MainAdBanner::Instance) {
        MainAdBanner::Instance->ShowIfRequried();
    }
    ToolDialog::Close();
}

std::vector<Tool> DeveloperSettingsDialog::CommonTools() {
    return {
        {"Experiments", Leaving(Starts(ExperimentOverridesDialog::Display))},
        {"Add Coins", Starts(AddCoins)},
        OfferedTools::At("leagues"),
        {"Inventory", Leaving(Starts(InventoryDebugDialog::Display))},
        {"Toggle Ads", Leaving(Starts(ToggleAds))},
        {"Forget Me", Leaving(ForgetMe), Dangerous},
        {"Bind Advertising ID",
         Starts([] { return ServiceLocator::UserAccountManager->BindAdvertisingId(TestAdvertisingId); })},
        {"Push Notifs", Leaving(Starts(PNTestDialog::Display))},
        {"Send Local Notif", SendLocalNotification},
        {"Zero Coins", Sends("ZeroCoins")},
        {"Panic", Panic, Dangerous},
        OfferedTools::At("achievements"),
        {"Skip FTUE", Leaving(Starts(SkipFtue))},
    };
}

std::vector<Tool> DeveloperSettingsDialog::OtherTools() {
    return {
        {"Restart App", RestartApp},
        {"Logs", Starts(DebugLogDialog::Display)},
        {"Inline Loot", Sends("TestInlineResource")},
        {"Test Ads", Starts(AdsTestDialog::Display)},
        {"Test Compliance", Starts(ComplianceTestDialog::Display)},
        {"Sample Popup", Leaving(Starts(ShowSamplePopup))},
        {"Locale Debug", Leaving(Starts(LocaleTestDialog::Display))},
        {"Sound Debug", Leaving(Starts(SoundTestDialog::Display))},
        {"Time Override", Leaving(Starts(TimeTestDialog::Display))},
        {"Rate App", Leaving(Starts(RateApp))},
        {"Bugsnag", [] { ServiceLocator::BugSnag->Notify(std::logic_error("Test error")); }, Dangerous},
        {"Follows", Starts(DebugFollowersDialog::Display)},
        {"Report Picture", Starts(ReportOwnPicture)},
        OfferedTools::At("team-events"),
        {"Scratch Card", Leaving(Starts([] { return ScratchCardDialog::Display(KnownETs::FeatureScratchCard); }))},
        {"Rwrd Ltv Logs", Starts(ShowRewardedLtvLogs)},
        OfferedTools::At("rewarded-play"),
        {"Rwrd Ltv Prog++", Sends("IncrementRewardedProgressiveLtvBar")},
        Toggle("Bots: ", BotTurnGenerator::DebugFastPlayback, "fast", "default"),
        {BotWinLabel, CycleBotWin},
        Toggle("Word Check: ", GameScreenView::ValidateWords, "yes", "no"),
        {HighCpmLabel, ToggleHighCpm},
        {"+ time played", Sends("AddTimePlayed")},
        {"+ turns played", Sends("AddTurnsPlayed")},
        {"+ 10 daily turns played", Sends("AddDailyTurnsCompleted")},
        OfferedTools::At("leaderboards"),
        {"+ game complete", Sends("AddGamesCompleted")},
        {"+1 game complete", Sends("AddOneGameCompleted")},
        {"Set Avg", Starts(SetAverageDailyTurns)},
        {"Exp Swap", Sends("AddExpiringSwaps")},
        {"Hard Bot", Sends("HardBotMatchCooldown")},
        OfferedTools::At("piggy-bank"),
        OfferedTools::At("daily-bonus"),
        OfferedTools::At("race-mode"),
        {"Free Chest", Leaving(Starts(OpenFreeChest))},
        OfferedTools::At("win-streak"),
        OfferedTools::At("prize-games"),
        OfferedTools::At("album"),
    };
}

std::vector<Tool> DeveloperSettingsDialog::Expand(const std::vector<Tool>& tools) {
    std::vector<Tool> expanded = OfferedTools::Expand(tools);
    for (Tool& tool : expanded) {
        if (tool.LeavesTheHub) {
            tool.Action = Leaving(std::move(tool.Action));
        }
    }
    return expanded;
}

std::function<void()> DeveloperSettingsDialog::Leaving(std::function<void()> action) {
    return [this, action = std::move(action)] {
        if (!IsClosed()) {
            Close();
            action();
        }
    };
}

Task<> DeveloperSettingsDialog::RenderDebugText() {
    const std::string token = co_await PushNotificationManager::GetFirebaseTokenAsync();
    DebugText = DescribeSession(token);
}

} // namespace glimmer
