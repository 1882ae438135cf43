#include "support/game/JourneyTest.h"

#include "base/Environment.h"
#include "base/Feature.h"
#include "base/TimeManager.h"
#include "base/localization/Loc.h"
#include "base/logging/LogSpooler.h"
#include "commands/account/ExperimentCommands.h"
#include "common/GameFile.h"
#include "content/KnownETs.h"
#include "engine/core/Logger.h"
#include "engine/core/ScopeGuard.h"
#include "engine/ui/TextInput.h"
#include "game/leagues/GameLeagueManager.h"
#include "game/racemode/RaceModeManager.h"
#include "meta/tutorial/UXScriptManager.h"
#include "player/experiments/ExperimentManager.h"
#include "services/social/leagues/LeagueManager.h"
#include "support/Finger.h"
#include "support/Labels.h"
#include "support/game/Leagues.h"
#include "support/game/Newcomer.h"
#include "ui/developer/DeveloperSettingsDialog.h"
#include "ui/developer/ServiceTools.h"
#include "ui/settings/SettingsDialog.h"

namespace glimmer::test {
namespace {

using testing::HasSubstr;

class DeveloperTools : public JourneyTest {
protected:
    explicit DeveloperTools(backend::BackendOptions options = {}) : JourneyTest(options) { KeepFeaturesOff(); }

    void OpenHub() {
        UseDeveloperBuild();
        Start();
        ShowHub();
    }

    /// Opens the hub over the game that runs.
    static void ShowHub() {
        Input::FiveFingerTouch.Raise();
        WaitFor("DeveloperSettingsDialog");
    }

    /// Scrolls the hub to a tool, and taps it.
    static void Use(const std::string& label) {
        RunFor(0.5s);
        const auto buttons = FindAll("DeveloperSettingsDialog/DeveloperSettingsButton");
        const auto found =
            std::ranges::find_if(buttons, [&](const auto& each) { return each->Name().starts_with(label); });
        ASSERT_NE(found, buttons.end()) << label;
        GameObject& button = **found;
        const auto scroller = button.GetComponentInParent<ScrollView>();
        scroller->SetScrollPosition(scroller->ScrollPosition() - button.WorldPosition().Y);
        TapOn(button);
    }

    /// Uses a tool over the game that runs, and waits for what it shows, if anything; after `running` more, the game
    /// crashes, and starts again.
    void UseAndCrashLater(const std::string& tool, std::string_view shows, Seconds running) {
        ShowHub();
        Use(tool);
        if (!shows.empty()) {
            WaitFor(shows);
        }
        RunFor(running);
        KillAMillisecondLater();
        Start();
    }

    static void EnterNumber(std::string_view text) {
        TypeInto("FullScreenKeyboardDialog/textField", text);
        TapOn("FullScreenKeyboardDialog/submitButton");
    }

    static bool Reads(std::string_view text) {
        return RunUntil([text] { return VisibleText().find(text) != std::string::npos; });
    }
};

TEST_F(DeveloperTools, NeverOpenInAReleaseBuild) {
    Start();
    Input::FiveFingerTouch.Raise();
    RunFor(1s);
    EXPECT_FALSE(IsShowing("DeveloperSettingsDialog"));
    WrapErrors(SettingsDialog::Display());
    WaitFor("SettingsDialog/supportButton");
    EXPECT_FALSE(IsShowing("SettingsDialog/developerSettingsButton"));
}

TEST_F(DeveloperTools, TheSettingsOfADevelopersBuildGiveWayToTheHub) {
    UseDeveloperBuild();
    Start();
    WrapErrors(SettingsDialog::Display());
    TapOn("SettingsDialog/developerSettingsButton");
    WaitFor("DeveloperSettingsDialog");
    EXPECT_FALSE(IsShowing("SettingsDialog"));
}

TEST_F(DeveloperTools, TheHubOpensOnceAndActsOnThePlayer) {
    OpenHub();
    Input::FiveFingerTouch.Raise();
    EXPECT_TRUE(Reads(fmt::format("Player: {}", Player().Id())));
    EXPECT_EQ(FindAll("DeveloperSettingsDialog").size(), 1u);

    Use("Zero Coins");
    Use("Add Coins");
    EXPECT_EQ(Player().GetCoins(Player().CommandTime()), 10'000);
    for (const char* label : {"Bot Win: win", "Bot Win: lose", "Bot Win: n/a"}) {
        Use("Bot Win");
        EXPECT_TRUE(Reads(label));
    }
    Use("Set Avg");
    EnterNumber("7");
    EXPECT_TRUE(RunUntil([] { return Player().GetAverageDailyTurns() == 7; }));
    Use("Set Avg");
    EnterNumber("");
    RunFor(0.5s);
    EXPECT_EQ(Player().GetAverageDailyTurns(), 7);
    for (int tap = 0; tap < 2; ++tap) {
        Use("Test Command");
    }
    EXPECT_TRUE(RunUntil([] { return Player().GetCounterValue("test_counter") == 4; }));
    Use("Free Chest");
    WaitFor("ChestOverlayDialog");
}

TEST_F(DeveloperTools, TheSamplePopupShowsTheAlertInItsSecondLookInPlaceOfTheHub) {
    OpenHub();
    Use("Sample Popup");
    const std::string shown = VisibleText(WaitFor("GenericDialog_2"));
    EXPECT_THAT(shown, HasSubstr("Sample Dialog"));
    EXPECT_THAT(shown, HasSubstr("Sample Body"));
    EXPECT_FALSE(IsShowing("DeveloperSettingsDialog"));
    TapOn("GenericDialog_2/okButton");
    EXPECT_TRUE(RunUntil([] { return !IsShowing("GenericDialog_2"); }));
}

TEST_F(DeveloperTools, FeaturesOfferTheirToolsWhereTheHubNamesThem) {
    OpenHub();
    RunFor(0.5s);
    std::vector<std::string> labels;
    for (const auto& button : FindAll("DeveloperSettingsDialog/DeveloperSettingsButton")) {
        labels.push_back(button->Name());
    }
    const auto at = [&labels](std::string_view label) {
        const auto found = std::ranges::find_if(labels, [&](const auto& each) { return each.starts_with(label); });
        EXPECT_NE(found, labels.end()) << label;
        return found - labels.begin();
    };
    // The game-won wheel follows the win-streak tools, and the album's packs follow the wheel.
    EXPECT_LT(at("Scratch Card"), at("Rwrd Ltv Logs"));
    EXPECT_EQ(at("Rwrd Ltv Logs") + 1, at("Rwrd Ltv Prog++"));
    EXPECT_EQ(at("Win streak broken") + 1, at("Game won wheel"));
    EXPECT_EQ(at("Game won wheel") + 1, at("Brown album pack"));
    // The race's score tools stand on either side of the free chest.
    EXPECT_EQ(at("Notif Rewards") + 1, at("Race Mode 2 > 3"));
    EXPECT_EQ(at("Race Mode 2 > 3") + 1, at("Free Chest"));
    EXPECT_EQ(at("Free Chest") + 1, at("Race Mode +50"));
    EXPECT_EQ(at("Race Mode +500") + 1, at("Win streak++"));
}

TEST_F(DeveloperTools, TheForeignStateIsWrittenWholeOrOneKeyAtATime) {
    OpenHub();
    const auto map = [] { return Player().Record().foreign_game_state().map(); };
    Use("Foreign Key");
    Use("Foreign Key");
    ASSERT_TRUE(RunUntil([&] { return map().size() == 2; }));
    EXPECT_THAT(map(), testing::UnorderedElementsAre(testing::Pair("test_key_1", "test_value"),
                                                     testing::Pair("test_key_2", "test_value")));

    Use("Foreign State");
    ASSERT_TRUE(RunUntil([&] { return !map().contains("test_key_1"); }));
    EXPECT_THAT(map(), testing::ElementsAre(testing::Pair("test_key", "test_value")));
    Use("Foreign Key");
    EXPECT_TRUE(RunUntil([&] { return map().contains("test_key_2"); }));
    EXPECT_TRUE(IsShowing("DeveloperSettingsDialog"));
    // The two buttons, where the hub has scrolled to them.
    SaveJourneyPicture("en-US/developer-foreign-state");
    for (const auto& button : FindAll("DeveloperSettingsDialog/DeveloperSettingsButton")) {
        if (button->Name().starts_with("Foreign")) {
            EXPECT_THAT(CrampedLabels(*button), testing::IsEmpty()) << button->Name();
        }
    }
}

// The hub would cover the dialog that the tool opens.
TEST_F(DeveloperTools, AnOfferedToolThatOpensADialogClosesTheHubFirst) {
    OpenHub();
    GivePlayer(R"({"playerStats": {"currentWinStreak": 2}})");
    Use("Win streak++");
    WaitFor("WinStreakLadderDialog");
    EXPECT_EQ(Player().Record().player_stats().current_win_streak(), 3);
    PressBack();
    RunFor(1s);
    EXPECT_FALSE(IsShowing("WinStreakLadderDialog"));
    EXPECT_FALSE(IsShowing("DeveloperSettingsDialog"));
}

// The streak moves through a deed of the player, which is saved as any other while the ladder shows: a write of its own
// went unsaved until some other deed came, and the next start found the streak as it had been.
TEST_F(DeveloperTools, AStreakThatAToolMovesIsKeptOverAKill) {
    GivePlayer(R"({"playerStats": {"currentWinStreak": 2, "gamesWon": 7}})");
    UseDeveloperBuild();
    Start();
    SaveASecondAgo();
    const auto useAndKill = [this](const std::string& tool) { UseAndCrashLater(tool, "WinStreakLadderDialog", 11s); };

    useAndKill("Win streak++");
    EXPECT_EQ(Record().player_stats().current_win_streak(), 3);
    EXPECT_EQ(Record().player_stats().prev_win_streak(), 2);
    EXPECT_EQ(Record().player_stats().games_won(), 7);

    useAndKill("Win streak broken");
    EXPECT_EQ(Record().player_stats().current_win_streak(), 0);
    EXPECT_EQ(Record().player_stats().prev_win_streak(), 3);
}

// The race's tools move the race through deeds of the player, saved as they run: a crash a moment after a tool keeps
// what it did, where the tools wrote the race in place, unsaved until some other deed came, and the bots that a turn
// moved drew outside any deed.
TEST_F(DeveloperTools, TheRaceThatAToolMovesIsKeptOverAKill) {
    UseDeveloperBuild();
    Start();
    Run(RaceModeManager::StartRoundCommand());
    SaveASecondAgo();
    const auto useAndKill = [this](const std::string& tool) { UseAndCrashLater(tool, {}, 0.1s); };

    useAndKill("Race Mode +50");
    EXPECT_EQ(Record().race_mode_state().score(), 50);
    EXPECT_EQ(Record().race_mode_state().prev_score(), 0);
    EXPECT_EQ(Record().race_mode_state().last_bot_scores_size(), Record().race_mode_state().bot_ids_size())
        << "the bots answered the turn";

    useAndKill("Race Mode 2 > 3");
    EXPECT_EQ(Record().race_mode_state().score(), 3);
    EXPECT_EQ(Record().race_mode_state().prev_score(), 2);
}

/// On a development backend, which takes the league's own developer actions.
class DeveloperLeagueTools : public DeveloperTools {
protected:
    DeveloperLeagueTools() : DeveloperTools({.dev = true}) {
        UseContent(LeaguesUnlocked());
        GivePlayer(R"({"flags": {"LeaguesTutorialAutoPrompt": 1}})");
    }
};

TEST_F(DeveloperLeagueTools, EndingTheLeagueForgetsTheSeasonsRewardSoThatItsEndPaysAgain) {
    OpenHub();
    JoinFilledLeague();
    Await(ServiceLocator::Leagues->UpdateScore(5000));
    const int season = ServiceLocator::Leagues->Service()->CurrentSeason();
    // The season's end was paid here once already.
    (*Record().mutable_league_rewards())[season] = game::ClaimedLeagueReward();
    ASSERT_FALSE(ServiceLocator::Leagues->GetFirstUnclaimedReward());

    Use("End League");
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::Leagues->GetFirstUnclaimedReward() != nullptr; }, 10s));
    EXPECT_EQ(ServiceLocator::Leagues->GetFirstUnclaimedReward()->Season, season);
    EXPECT_FALSE(Record().league_rewards().contains(season));
}

TEST_F(DeveloperTools, AdsAreToggledBackOn) {
    OpenHub();
    for (const int disabled : {1, 0}) {
        Use("Toggle Ads");
        EXPECT_TRUE(RunUntil([&] { return Player().GetCounterValue("admin_ads_disabled") == disabled; }));
        EXPECT_FALSE(IsShowing("DeveloperSettingsDialog"));
        Input::FiveFingerTouch.Raise();
        WaitFor("DeveloperSettingsDialog");
    }
}

// On the desktop the SDK's own debugger screens are stand-ins that list what they would show.
TEST_F(DeveloperTools, TheAdDebuggersListWhatTheSdkHolds) {
    OpenHub();
    Use("Test Ads");
    TapOn("AdsTestDialog/Creative debugger");
    EXPECT_TRUE(Reads("No ad shown yet"));
    TapOn("PlaceholderForm/acceptButton");
    RunFor(0.5s);
    EXPECT_FALSE(IsShowing("PlaceholderForm"));

    TapOn("AdsTestDialog/Mediation debugger");
    EXPECT_TRUE(Reads("Network Placeholder: adapter 1.0"));
    EXPECT_TRUE(Reads("android-rewarded: 1 load, ready"));
    // The back key closes the debugger, as it does a phone's, and leaves the test dialog under it open.
    PressBack();
    RunFor(0.5s);
    EXPECT_FALSE(IsShowing("PlaceholderForm"));
    EXPECT_TRUE(IsShowing("AdsTestDialog"));
    PressBack();
    RunFor(0.5s);
    EXPECT_FALSE(IsShowing("AdsTestDialog"));
}

// The consent tool writes whether the privacy rules apply as the consent platform would, and its status follows.
TEST_F(DeveloperTools, TheComplianceToolOverridesWhetherThePrivacyRulesApply) {
    OpenHub();
    Use("Test Compliance");
    WaitFor("ComplianceTestDialog");
    EXPECT_TRUE(Reads("GDPR_APPLIES: "));
    EXPECT_THAT(VisibleText(), testing::Not(HasSubstr("CMP SDK ID:300 "))) << "before an override";
    TapOn("ComplianceTestDialog/GDPR applies");
    EXPECT_TRUE(Reads("GDPR_APPLIES: 1\n"));
    EXPECT_TRUE(Reads("CMP SDK ID:300 "));
    TapOn("ComplianceTestDialog/GDPR does not apply");
    EXPECT_TRUE(Reads("GDPR_APPLIES: 0\n"));

    const bool whitelisted = Environment::Current->ComplianceDebugGeographyTestDevicesEnabled();
    TapOn(whitelisted ? "ComplianceTestDialog/Disable GDPR whitelist" : "ComplianceTestDialog/Enable GDPR whitelist");
    EXPECT_NE(Environment::Current->ComplianceDebugGeographyTestDevicesEnabled(), whitelisted);
    EXPECT_TRUE(Reads(whitelisted ? "Enable GDPR whitelist" : "Disable GDPR whitelist"));
}

// The three test pushes go one after the other, each answered on its own line.
TEST_F(DeveloperTools, ThePushToolSendsItsThreeTestsInTurn) {
    OpenHub();
    Use("Push Notifs");
    WaitFor("PNTestDialog");
    EXPECT_FALSE(IsShowing("DeveloperSettingsDialog"));
    // This device registered its token at the start.
    EXPECT_TRUE(Reads("1 Device Token(s) Registered\n\nWaiting..."));
    TapOn("PNTestDialog/Test send");
    EXPECT_TRUE(Reads("Send Test 60s - True\nSend Test 90s - True\nSend Test 180s - True\n"));
}

// The texts are browsed round their ends, and the masking stays on after the tool has closed, until it is turned off.
TEST_F(DeveloperTools, TheLocaleToolBrowsesTheTextsAndMasksThem) {
    OpenHub();
    Use("Locale Debug");
    WaitFor("LocaleTestDialog");
    EXPECT_TRUE(Reads("Precise Locale vars: \nlang: "));
    TapOn("LocaleTestDialog/Test strings");
    RunFrames();
    const std::string first = VisibleText(WaitFor("LocaleTestDialog"));
    EXPECT_THAT(first, testing::Not(HasSubstr("Precise Locale vars")));
    TapOn(*FindAll("LocaleTestDialog/<").at(0));
    RunFrames();
    EXPECT_NE(VisibleText(WaitFor("LocaleTestDialog")), first) << "the last sheet, round the end";
    TapOn(*FindAll("LocaleTestDialog/>").at(0));
    RunFrames();
    EXPECT_EQ(VisibleText(WaitFor("LocaleTestDialog")), first) << "and back to the first";

    const ScopeGuard unmasked([] { Loc::DEBUG_LOC = false; });
    TapOn("LocaleTestDialog/Masking: off");
    EXPECT_TRUE(Reads("Masking: on"));
    PressBack();
    RunFor(0.5s);
    EXPECT_FALSE(IsShowing("LocaleTestDialog"));
    EXPECT_EQ(Loc::alize(LocalizationSheet::Notifications, "test_notif"), std::string(28, '*'));
    Loc::DEBUG_LOC = false;
    EXPECT_EQ(Loc::alize(LocalizationSheet::Notifications, "test_notif"), "This is a test notification.");
}

TEST_F(DeveloperTools, AnOverrideIsInForceAfterTheRestart) {
    OpenHub();
    Use("Experiments");
    RunFor(0.5s);
    TapOn(*FindAll("ExperimentOverridesDialog/Set").at(0));
    EnterNumber("3");
    TapOn("ExperimentOverridesDialog/closeButton");
    RunFor(0.1s);
    WaitUntilLoaded();
    EXPECT_FALSE(IsShowing("ExperimentOverridesDialog"));
    ASSERT_EQ(Record().experiment_overrides().size(), 1u);
    EXPECT_EQ(Player().GetExperimentVariant(Record().experiment_overrides().begin()->first), 3);
}

/// A player of the deployment as it ships, who has played long enough to have every feature that it turns on.
class DeployedFeatureOverrides : public JourneyTest {
protected:
    DeployedFeatureOverrides() { OpenEveryFeature(); }

    /// The feature that each experiment of the deployment gates, where a feature template is the gate; elsewhere the
    /// game reads the variant itself.
    static int FeatureOf(std::string_view experiment) {
        static const std::map<std::string_view, int> Gated{
            {"feature_race_mode", KnownETs::FeatureRaceMode},
            {"temple", KnownETs::FeatureTemple},
            {"pick_prize", KnownETs::FeaturePickPrize},
            {"decoration_metagame", KnownETs::FeatureDecoration},
            {"piggy_bank", KnownETs::FeaturePiggyBank},
            {"rewarded_app", KnownETs::FeatureRewardedApp},
            {"feature_skip_its", KnownETs::FeatureSkipIts},
            {"prize_wheel_game_won", KnownETs::PrizeWheelGameWon},
            {"freecash", KnownETs::FeatureFreecash},
            {"replay_turn", KnownETs::FeatureReplayTurn},
            {"turn_reward", KnownETs::FeatureTurnReward},
            {"extra_letter_power_up", KnownETs::FeatureExtraLetterPowerup},
            {"mrec_ads", KnownETs::FeatureMrec}};
        const auto found = Gated.find(experiment);
        return found == Gated.end() ? 0 : found->second;
    }

    static bool IsListedByTheTools(std::string_view experiment) {
        return std::ranges::find(ExperimentManager::GetAllExperimentNames(), experiment) !=
               ExperimentManager::GetAllExperimentNames().end();
    }

    /// Whether every feature that the deployment turns on is on (or else off), by its gate.
    static void ExpectDeployedFeatures(bool on) {
        for (const std::string_view experiment : DeployedFeatures) {
            if (!IsListedByTheTools(experiment)) {
                continue;
            }
            EXPECT_EQ(Player().GetExperimentVariant(experiment) > 0, on) << experiment;
            if (const int feature = FeatureOf(experiment)) {
                EXPECT_EQ(Feature::IsUnlocked(feature), on) << experiment;
            }
        }
    }
};

// What the tools' Set and Clear save, each experiment of the deployment at once.
TEST_F(DeployedFeatureOverrides, AnOverrideOfZeroTurnsEachDeployedFeatureOffAndClearingItTurnsItBackOn) {
    Start();
    std::map<std::string, int> off;
    for (const std::string_view experiment : DeployedFeatures) {
        // The messages of the day and the cross-promotion wait for a remote value that is no experiment.
        EXPECT_EQ(IsListedByTheTools(experiment), experiment != "promo_preview") << experiment;
        off.emplace(experiment, 0);
    }
    ExpectDeployedFeatures(true);

    Run(SetExperimentOverridesCommand::Create(off));
    Relaunch();
    ExpectDeployedFeatures(false);

    Run(SetExperimentOverridesCommand::Create({}));
    Relaunch();
    ExpectDeployedFeatures(true);
}

TEST_F(DeveloperTools, HoursCarryIntoDays) {
    OpenHub();
    Use("Time Override");
    for (int tap = 0; tap < 5; ++tap) {
        TapOn("hourSelector/outerRight");
    }
    EXPECT_TRUE(Reads("Time offset: 1.06:00:00"));
    TapOn("TimeTestDialog/Reset");
    EXPECT_EQ(ServiceLocator::Time->GetTimeOffset(), TimeSpan::Zero());

    for (int tap = 0; tap < 6; ++tap) {
        TapOn("secondSelector/outerLeft");
    }
    EXPECT_TRUE(Reads("Time offset: -00:01:30"));
    EXPECT_EQ(ServiceLocator::Time->GetTimeOffset(), TimeSpan(-90s));
    // The field that a selector's number is typed into.
    const auto field = [](std::string_view selector) {
        for (const Ref<GameObject>& child : WaitFor(selector).Children()) {
            if (const Ref<TextInput> input = child->GetComponent<TextInput>()) {
                return input;
            }
        }
        throw std::logic_error(fmt::format("{} has no field", selector));
    };
    EXPECT_EQ(field("minuteSelector")->Text(), "-1") << "the seconds carry into a minute, as signed as the offset";
    EXPECT_EQ(field("secondSelector")->Text(), "-30");

    // An emptied field is that part at zero.
    field("secondSelector")->SetText("");
    RunFrames();
    EXPECT_EQ(ServiceLocator::Time->GetTimeOffset(), TimeSpan(-60s));
    EXPECT_TRUE(Reads("Time offset: -00:01:00"));
}

TEST_F(DeveloperTools, AnUploadShowsItsPathAndLogsNoSignature) {
    OpenHub();
    Use("Logs");
    const auto listener = std::make_shared<Object>();
    std::string logged;
    Logging::Written.Subscribe(listener.get(), [&logged](const LogEntry& entry) { logged += entry.Message; });
    TapOn("DebugLogDialog/Upload");
    ASSERT_TRUE(Reads(fmt::format("98/{}/Logs-", Player().Id())));
    EXPECT_TRUE(Logged("from local log file"));
    EXPECT_THAT(logged, HasSubstr("Uploaded logs to: "));
    EXPECT_THAT(logged, testing::Not(HasSubstr(LogSpooler::GetLogFileUrl())));
}

// An upload at one in the afternoon is named by that hour of the day, where it took the name of, and replaced on the
// storage, one made at one in the morning.
TEST_F(DeveloperTools, AnUploadInTheAfternoonKeepsItsOwnName) {
    OpenHub();
    Jump(1h);
    ASSERT_EQ(DateTime::UtcNow().Hour(), 13);
    Use("Logs");
    TapOn("DebugLogDialog/Upload");
    EXPECT_TRUE(Reads(fmt::format("98/{}/Logs-03_11_2026_13_", Player().Id())));
}

// The stored level cannot be chosen again; another one empties the list and the file, and then records from itself.
TEST_F(DeveloperTools, TheLogRecordsFromAnyOfItsEightLevels) {
    OpenHub();
    LogSpooler::Log(LogLevel::Error, "Kept at first");
    Use("Logs");
    ASSERT_TRUE(Reads("GMT - Error - Kept at first"));
    for (const char* level : LogSpooler::SpoolLevelNames) {
        EXPECT_EQ(WaitFor(fmt::format("DebugLogDialog/{}", level)).Interactable(), std::string_view(level) != "Error")
            << level;
    }
    TapOn("DebugLogDialog/Error");
    EXPECT_TRUE(Reads("GMT - Error - Kept at first"));

    TapOn("DebugLogDialog/Fatal");
    EXPECT_EQ(LogSpooler::MaxLogLevel(), LogSpooler::SpoolLevel::Fatal);
    RunFrames();
    EXPECT_THAT(VisibleText(WaitFor("DebugLogDialog")), testing::Not(HasSubstr(" GMT - ")));
    LogSpooler::Log(LogLevel::Error, "Below the chosen level");
    EXPECT_EQ(GameFile::ReadAllBytes(LogSpooler::LogPath()), "\xEF\xBB\xBF");
    EXPECT_FALSE(WaitFor("DebugLogDialog/Fatal").Interactable());
}

TEST_F(DeveloperTools, ForgetMeStartsOverOnlyWhenConfirmed) {
    OpenHub();
    const int64_t firstId = Player().Id();
    Use("Forget Me");
    TapOn("ConfirmDialog/cancelButton");
    Use("Forget Me");
    TapOn("ConfirmDialog/confirmButton");
    RunFor(0.1s);
    WaitUntilLoaded();
    EXPECT_TRUE(TookError("Forgetting Player"));
    EXPECT_NE(Player().Id(), firstId);
}

TEST_F(DeveloperTools, ASkippedTutorialSurvivesTheRestartAndItsLessonsStayDone) {
    PlayAsNewcomer();
    OpenHub();
    const int turns = Record().turns_completed();
    Use("Skip FTUE");
    RunFor(1.1s);
    WaitUntilLoaded();
    EXPECT_EQ(Record().turns_completed(), turns + 10);
    // Neither the lobby's lesson nor the chest's, which the turns counted would start, comes after it.
    for (const int lesson : {KnownETs::FtueLobbyNewGame, Etid("e_ftue_chest_meter")}) {
        EXPECT_TRUE(Player().IsUXScriptComplete(lesson)) << lesson;
    }
    RunFor(2s);
    EXPECT_FALSE(Tutorial::IsScriptActive());
}

// The tools are opened over whatever runs, lessons included: a lesson's underlay covered them and held the back key.
TEST_F(DeveloperTools, ALessonStandsAsideWhileAToolIsOpenAndTheBackKeyClosesIt) {
    PlayAsNewcomer();
    UseDeveloperBuild();
    Start();
    const auto inLesson = [] { return Tutorial::IsScriptActive() && IsShowing("ftueClickCatch"); };
    // The first dialogs are acknowledged, up to the solo game's first lesson.
    for (int steps = 0; steps < 5 && !inLesson(); ++steps) {
        TakeNextStep([&inLesson] { return !inLesson(); });
    }
    ASSERT_TRUE(inLesson());
    Input::FiveFingerTouch.Raise();
    WaitFor("DeveloperSettingsDialog");
    Use("Time Override");
    WaitFor("TimeTestDialog");
    EXPECT_FALSE(IsShowing("ftueClickCatch"));
    TapOn("hourSelector/outerRight");
    EXPECT_EQ(ServiceLocator::Time->GetTimeOffset(), TimeSpan::FromHours(6));

    Input::BackPressed.Raise();
    ASSERT_TRUE(RunUntil([] { return !IsShowing("TimeTestDialog"); }));
    EXPECT_TRUE(Tutorial::IsScriptActive());
    EXPECT_TRUE(IsShowing("ftueClickCatch")) << "the lesson is back where it was";
}

TEST_F(DeveloperTools, AnAmountIsTypedAndStepped) {
    OpenHub();
    Use("Inventory");
    RunFor(0.5s);
    TapOn(*FindAll("InventoryDebugDialog/Set").at(0));
    EnterNumber("250");
    EXPECT_TRUE(Reads(": 250\n"));
    TapOn(*FindAll("InventoryDebugDialog/-10").at(0));
    EXPECT_TRUE(Reads(": 240\n"));
}

TEST_F(DeveloperTools, APlayerIsFollowedByIdAndUnfollowed) {
    Start();
    const int64_t other = Player().Id();
    UseDevice("tablet");
    OpenHub();
    Use("Follows");
    TapOn("DebugFollowersDialog/Follow by id");
    EnterNumber(std::to_string(other));
    EXPECT_TRUE(Reads("player does not follow you back"));
    TapOn("DebugFollowersDialog/Unfollow");
    EXPECT_TRUE(Reads("Total: 0"));
}

TEST_F(DeveloperTools, AMatchIsStartedAndGivenUp) {
    Start();
    WrapErrors(MatchDebugDialog::Display());
    TapOn("MatchDebugDialog/New bot match");
    EXPECT_TRUE(Reads("Is Bot: True"));
    TapOn("MatchDebugDialog/Concede");
    EXPECT_TRUE(RunUntil([] { return !IsShowing("MatchDebugDialog/Concede"); }));
}

} // namespace
} // namespace glimmer::test
