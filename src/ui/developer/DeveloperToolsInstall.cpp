/*
 * Puts the hub's own tools on offer and defines what their buttons do. Buttons that change the
 * player build an admin or foreign-state command and pass it to Enqueue, directly or through Sends
 * and SendWithSound, while the others call a service, open a dialog, flip a switch or restart the
 * game. InstallDeveloperTools makes the offers right away and leaves the admin manager to process
 * start. The hub reads the offers when it is shown, so they have to be in place by then.
 */
#include "base/GameRoot.h"
#include "base/GameState.h"
#include "base/Installation.h"
#include "base/ServiceLocator.h"
#include "base/SoundManager.h"
#include "base/localization/Loc.h"
#include "base/logging/BugSnagManager.h"
#include "base/services/LocalNotifManager.h"
#include "base/services/RateAppManager.h"
#include "commands/account/ForeignStateCommands.h"
#include "commands/admin/AdminCommand.h"
#include "commands/admin/AdminManager.h"
#include "common/Parse.h"
#include "content/KnownETs.h"
#include "engine/core/Logger.h"
#include "monetization/ads/AdMediationManager.h"
#include "player/Player.h"
#include "services/account/UserAccountManager.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "simulation/Enqueue.h"
#include "ui/developer/DeveloperSettingsDialog.h"
#include "ui/developer/DeveloperToolOffers.h"
#include "ui/developer/DeviceTools.h"
#include "ui/developer/PlayerTools.h"
#include "ui/developer/ServiceTools.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/dialogs/ConfirmDialog.h"
#include "ui/dialogs/rewards/ChestDialogs.h"
#include "ui/game/GameScreenView.h"

namespace glimmer {
namespace {

constexpr Logger Log{"DeveloperSettingsDialog"};

constexpr bool Dangerous = true;
constexpr int CoinsPerTap = 10'000;
constexpr auto AdsDisabledCounter = "admin_ads_disabled";
/// Bumped by the command test, which shows that a command runs from the hub to the player and is saved.
constexpr auto TestCounterName = "test_counter";
constexpr int TestCounterStep = 2;
constexpr auto TestAdvertisingId = "OHVXYIAL";

// Makes a button action that enqueues the named DevAction at each press. The pointer is captured,
// not the text, so devAction has to outlive the button; the callers pass string literals, which
// last as long as the program.
std::function<void()> Sends(const char* devAction) {
    return Starts([devAction] { return Enqueue(AdminCommand::DevAction({.Name = devAction})); });
}

// Takes the command by value because the coroutine may still need it after the caller has
// returned. The sound plays before the command is enqueued, while the log line is written only if
// Enqueue finishes without throwing.
Task<> SendWithSound(game::PlayerCommand command) {
    ServiceLocator::Sound->PlayClip("AdminAction");
    co_await Enqueue(std::move(command));
    Log.Info("Command completed");
}

Task<> AddCoins() {
    Log.Info("On add cash clicked");
    return SendWithSound(AdminCommand::ResourceGrant({.ResourceEtid = KnownETs::Coins, .Amount = CoinsPerTap}));
}

Task<> TestCommand() {
    return SendWithSound(AdminCommand::TestCounter({.CounterName = TestCounterName, .Amount = TestCounterStep}));
}

Task<> ToggleAds() {
    // A counter below 1 means that ads are on. From 0 the press sends 1, which turns them off;
    // from 1, or anything higher, it sends 0, so the result is one of the two values whatever
    // stood there before.
    const bool areAdsOn = GameState::Player->GetCounterValue(AdsDisabledCounter) < 1;
    return SendWithSound(AdminCommand::SetCounter({.CounterName = AdsDisabledCounter, .Amount = areAdsOn ? 1 : 0}));
}

// The hub has closed by the time this runs, since its button is marked LeavesHub, so a refusal
// opens it again. On consent the local identity is flushed before the restart, so that the game
// does not come up again with it.
void ForgetMe() {
    ConfirmDialog::DisplayWarning(Loc::alize(LocalizationSheet::System, "start_over_body"), [](bool isConfirmed) {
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
    return AlertDialog::DisplayInLayout(AlertDialog::SecondLayout, "Sample Dialog", "Sample Body", "OK");
}

Task<RateAppResult> RateApp() {
    Log.Info("Admin Rate App triggered");
    return ServiceLocator::RateApp->PromptForRating();
}

void SendLocalNotification() {
    NotificationContent content;
    content.Body = Loc::alize(LocalizationSheet::Notifications, "test_notif");
    // One second beyond the minimum delay, so that the time passing between this line and the
    // scheduling does not bring the notification under it.
    const DateTime soonest = DateTime::UtcNow().AddSeconds(LocalNotifManager::MinDelaySeconds + 1);
    ServiceLocator::LocalNotifs->ScheduleLocalNotification(soonest, std::move(content));
}

void Panic() {
    GameRoot::Current->Panic({"debug panic", "debug panic body", "debug panic message", PanicSolution::Restart});
}

Task<bool> ReportOwnPicture() {
    return ServiceLocator::Social->ReportProfilePicture(ServiceLocator::Social->Profiles()->Me());
}

Task<> SetAverageDailyTurns() {
    if (const auto turns = TryParseInt(co_await AskForNumber())) {
        co_await Enqueue(AdminCommand::DevAction({.Name = "DailyAvgTurns", .Argument = *turns}));
    }
}

Task<> OpenFreeChest() {
    // The chest can open only after the command has come back, because its contents are the grants
    // in that result. They are copied out of the protobuf field into the vector that the dialog
    // takes.
    const game::PlayerCommandResult result = co_await Enqueue(AdminCommand::DevAction({.Name = "FreeChest"}));
    const auto& grants = result.generic_grants_command_result().grants();
    co_await ChestOverlayDialog::Display("wood", std::vector<game::Grant>(grants.begin(), grants.end()));
}

/// Test entries in the map that travels with the save for another game: the whole map, and one key more at each tap.
Task<> SetForeignTestState() {
    return SendWithSound(SetForeignGameStateCommand::Create({{"test_key", "test_value"}}));
}

Task<> AddForeignTestKey() {
    // The name follows the number of keys held. After the test state above has left the single key
    // test_key, the count is 1 and the new key is test_key_2; from an empty map it would be
    // test_key_1.
    const auto held = GameState::Player->Record().foreign_game_state().map_size();
    return SendWithSound(
        SetForeignGameStateKeyCommand::Create({.Key = fmt::format("test_key_{}", held + 1), .Value = "test_value"}));
}

// Goes into the button as a function, not as a fixed text. It shows whether the ad slot is ready,
// not the debug switch that the same button flips, and reads as not ready while there is no ad
// manager.
std::string HighCpmLabel() {
    const bool isReady = ServiceLocator::Ads && ServiceLocator::Ads->IsHighCPMRewardedAdSlotReady();
    return fmt::format("RV HCPM: {}", TrueOrFalse(isReady));
}

void ToggleHighCpm() {
    ServiceLocator::Ads->SetDebugDisableHighCpmRewardedAd(!ServiceLocator::Ads->DebugDisableHighCpmRewardedAd());
}

/// The hub's own tools, between those that the features offer.
void OfferHubTools() {
    // The places named in these calls are those listed with the grids in DeveloperToolOffers.h.
    // That list sets where the buttons stand, whatever the order of the calls.
    CommonDeveloperTools.Offer(
        "Experiments",
        {
            {.Label = "Experiments", .Action = Starts(ExperimentOverridesDialog::Display), .LeavesHub = true},
            {"Add Coins", Starts(AddCoins)},
        });
    CommonDeveloperTools.Offer(
        "Inventory", {
                         {.Label = "Inventory", .Action = Starts(InventoryDebugDialog::Display), .LeavesHub = true},
                         {.Label = "Toggle Ads", .Action = Starts(ToggleAds), .LeavesHub = true},
                         {.Label = "Forget Me", .Action = ForgetMe, .IsDangerous = Dangerous, .LeavesHub = true},
                         {"Bind Advertising ID", Starts([] {
                              return ServiceLocator::UserAccountManager->BindAdvertisingId(TestAdvertisingId);
                          })},
                         {.Label = "Push Notifs", .Action = Starts(PNTestDialog::Display), .LeavesHub = true},
                         {"Send Local Notif", SendLocalNotification},
                         {"Zero Coins", Sends("ZeroCoins")},
                         {"Panic", Panic, Dangerous},
                     });
    // Logs, Test Ads, Test Compliance and Follows carry no LeavesHub, so their dialogs open
    // without closing the hub first.
    AllDeveloperTools.Offer(
        "RestartApp",
        {
            {"Restart App", RestartApp},
            {"Test Command", Starts(TestCommand)},
            {"Logs", Starts(DebugLogDialog::Display)},
            {"Inline Loot", Sends("TestInlineResource")},
            {"Test Ads", Starts(AdsTestDialog::Display)},
            {"Test Compliance", Starts(ComplianceTestDialog::Display)},
            {.Label = "Sample Popup", .Action = Starts(ShowSamplePopup), .LeavesHub = true},
            {.Label = "Locale Debug", .Action = Starts(LocaleTestDialog::Display), .LeavesHub = true},
            {.Label = "Sound Debug", .Action = Starts(SoundTestDialog::Display), .LeavesHub = true},
            {.Label = "Time Override", .Action = Starts(TimeTestDialog::Display), .LeavesHub = true},
            {.Label = "Rate App", .Action = Starts(RateApp), .LeavesHub = true},
            {"Bugsnag", [] { ServiceLocator::BugSnag->Notify(std::logic_error("Test error")); }, Dangerous},
            {"Follows", Starts(DebugFollowersDialog::Display)},
            {"Report Picture", Starts(ReportOwnPicture)},
            {"Foreign State", Starts(SetForeignTestState)},
            {"Foreign Key", Starts(AddForeignTestKey)},
        });
    AllDeveloperTools.Offer("WordCheck", {
                                             Toggle("Word Check: ", GameScreenView::ValidateWords, "yes", "no"),
                                             {HighCpmLabel, ToggleHighCpm},
                                             {"+ time played", Sends("AddTimePlayed")},
                                             {"+ turns played", Sends("AddTurnsPlayed")},
                                             {"+ 10 daily turns played", Sends("AddDailyTurnsCompleted")},
                                         });
    AllDeveloperTools.Offer("GamesComplete", {
                                                 {"+ game complete", Sends("AddGamesCompleted")},
                                                 {"+1 game complete", Sends("AddOneGameCompleted")},
                                                 {"Set Avg", Starts(SetAverageDailyTurns)},
                                                 {"Exp Swap", Sends("AddExpiringSwaps")},
                                                 {"Hard Bot", Sends("HardBotMatchCooldown")},
                                             });
    AllDeveloperTools.Offer("FreeChest", {{.Label = "Free Chest", .Action = Starts(OpenFreeChest), .LeavesHub = true}});
}

} // namespace

void InstallDeveloperTools(Installation& install) {
    namespace SL = ServiceLocator;
    install.At(Moment::ProcessStart, SL::Admin, [] {
        // Keeps an admin manager that is already there, so a repeated start does not replace it.
        if (!SL::Admin) {
            SL::Admin.Emplace();
        }
    });
    OfferHubTools();
}

} // namespace glimmer
