/*
 * Plays the game through its screens in French, German and Spanish, with every journey run once
 * per language. Most journeys start the game, switch the language in the lobby's settings and sit
 * through the restart that follows; one picks it on the first screen instead, and one starts on a
 * device already set to it. Variants, player data and content are put in place before Start, and
 * the switch comes after it. At chosen moments the journeys hand the screen to the fixture's one
 * Spoken checker, made for the language under test, and some also check the layout or compare
 * texts with the sheets or with known English.
 */
#include "base/PlayerPreferencesManager.h"
#include "base/localization/LocalizationSheet.h"
#include "common/LocaleUtils.h"
#include "content/KnownETs.h"
#include "game/dueljourney/DuelJourneyManager.h"
#include "meta/tutorial/UXScriptManager.h"
#include "monetization/ads/AdMediationManager.h"
#include "monetization/ads/SpawnAds.h"
#include "monetization/xpromo/XPromoManager.h"
#include "support/Finger.h"
#include "support/Labels.h"
#include "support/game/DailyWords.h"
#include "support/game/Duels.h"
#include "support/game/FakeDevice.h"
#include "support/game/GameScreen.h"
#include "support/game/JourneyTest.h"
#include "support/game/Newcomer.h"
#include "support/game/Spoken.h"
#include "ui/account/EditProfileDialogs.h"
#include "ui/collection/CollectionLevelDialog.h"
#include "ui/dialogs/NoMoreEnergyDialog.h"
#include "ui/dialogs/RateAppSoftPromptDialog.h"
#include "ui/dialogs/daily/DailyChallengeKeepStreakDialog.h"
#include "ui/dialogs/prompts/AdInterruptDialog.h"
#include "ui/dialogs/prompts/AnnouncementDialogs.h"
#include "ui/dialogs/rewards/ChestDialogs.h"
#include "ui/dialogs/rewards/KeepStreakDialog.h"
#include "ui/freecash/Freecash.h"
#include "ui/game/dialogs/ExtraLetterPowerupDialog.h"
#include "ui/game/dialogs/HelpDialogs.h"
#include "ui/quibbo/dialogs/QuibboIntroDialogs.h"
#include "ui/social/ShareDialog.h"
#include "ui/tutorial/FtueDialogs.h"
#include "ui/winstreak/WinStreakLadderDialog.h"

#include <gmock/gmock.h>

namespace glimmer::test {
namespace {

/// Each language, switched to as a player does, on the screens that everybody meets. A journey for a language fails
/// until its sheets are written.
class LanguageJourney : public JourneyTest, public testing::WithParamInterface<std::string> {
protected:
    // The checker gets its language here, before the test body runs, so it already expects the new
    // language while the game still starts in another. Call ExpectSpoken only once the switch is
    // through.
    LanguageJourney() : _spoken(GetParam()) { KeepFeaturesOff(); }

    // Needed only on the first screen, where the dropdown's entry is tapped by the language's own
    // name. The dialog in the settings is addressed by the code instead, as in "LocaleDialog/fr".
    std::string NativeName() const { return LocaleUtils::GetLocaleNameInNativeLanguage(GetParam()); }

    // Call it right after the confirming tap. The old MainScene has to go first, since waiting for
    // the load at once could be met by the scene still on show. The stored preference then proves
    // that the restart took the language under test. A failed ASSERT leaves only this helper, not
    // the journey that called it.
    void WaitForRestart() {
        ASSERT_TRUE(RunUntil([] { return !IsShowing("MainScene"); }));
        WaitUntilLoaded();
        ASSERT_EQ(ServiceLocator::Preferences->Locale(), GetParam());
    }

    /// Through the lobby's settings and the confirmation, to the restart.
    void SwitchInTheSettings() {
        // Expects the lobby to be in front with nothing over its settings button, so callers first
        // skip the first-time matches or start with a player who has games behind them.
        TapOn("HomeTabContent/settingsButton");
        TapOn("SettingsDialog/languageButton");
        TapOn(fmt::format("LocaleDialog/{}", GetParam()));
        TapOn("ConfirmDialog/confirmButton");
        WaitForRestart();
        ExpectSpoken("the lobby after the restart");
    }

    void ExpectSpoken(std::string_view moment) { _spoken.Expect(moment); }

    /// No label that shows is cut, shrunk past its limit or broken inside a word; JOURNEY_PICTURES has the window.
    void ExpectRoomy(std::string_view moment) {
        // The language leads the name, so the same moment stays apart between runs: "fr/lesson-01"
        // and "de/lesson-01".
        test::ExpectRoomy(Scene::Root(), fmt::format("{}/{}", GetParam(), moment));
    }

private:
    Spoken _spoken;
};

TEST_P(LanguageJourney, ANewcomerWhoPicksItOnTheFirstScreenIsTaughtInIt) {
    SetVariant("account_on_install", 1);
    PlayAsNewcomer();
    Start();
    TapOn("languageDropdown");
    TapOn(NativeName());
    TapOn("ConfirmDialog/confirmButton");
    WaitForRestart();
    ExpectSpoken("the welcome");
    TapOn("guestButton");
    ExpectSpoken("the profile");
    TypeInto("screenNameInputField", "Newt");
    TapOn("submitButton");
    ASSERT_TRUE(RunUntil([] { return !IsShowing("CreateAccountScreenView"); }));

    // The solo game's first turn, and on along the lessons to the first duel that is the player's own.
    const auto firstTurnPlayed = [] { return GameScreenView::Active() && GameScreen().GetRoundNumber() > 1; };
    // The back button is part of the condition because a running game without a script is not
    // enough: the player must also be able to leave it.
    const auto free = [] {
        return !Tutorial::IsScriptActive() && GameScreenView::Active() && IsShowing("GameScreenView/backButton");
    };
    // One budget for both loops below, as step is not set back between them. If the first turn
    // takes 12 steps, 48 are left for the rest. A lesson that stops moving on thus ends in a
    // failed check and not in an endless loop.
    constexpr int MostSteps = 60;
    int step = 0;
    for (; step < MostSteps && !firstTurnPlayed(); ++step) {
        TakeNextStep();
        ExpectSpoken(fmt::format("step {} of the lessons", step + 1));
        ExpectRoomy(fmt::format("lesson-{:02}", step + 1));
    }
    // The first loop also ends when the steps run out; this tells the two endings apart before the
    // later lessons are played.
    ASSERT_TRUE(firstTurnPlayed() && GameScreen().IsSolo());
    for (; step < MostSteps && !free(); ++step) {
        TakeNextStep([&] { return !free(); });
        ExpectSpoken(fmt::format("step {} of the lessons", step + 1));
        ExpectRoomy(fmt::format("lesson-{:02}", step + 1));
    }
    EXPECT_TRUE(free());
}

TEST_P(LanguageJourney, ADuelToItsEnd) {
    Start();
    SkipFirstTimeMatches();
    SwitchInTheSettings();
    const std::string id = ShowNewBotDuel();
    // The duel is created after the switch, so its own state must carry the new language, not just
    // the screens around it.
    EXPECT_EQ(DuelState(id).locale(), GetParam());
    // There is no limit on turns here: the loop runs until WaitForOpenTurn reports that no further
    // turn opens. Each pass therefore has to play its turn at the bottom.
    for (int turn = 1; WaitForOpenTurn(); ++turn) {
        ExpectSpoken(fmt::format("turn {}", turn));
        if (turn == 1) {
            TapOn("GameScreenView/settingsButton");
            WaitFor("resignButton");
            RunFor(1s);
            ExpectSpoken("the options of the duel");
            PressBack();
            // The options must be gone before the turn is played, because the taps that follow are
            // meant for the board beneath them.
            ASSERT_TRUE(RunUntil([] { return !IsShowing("resignButton"); }));
        }
        if (turn == 2) {
            (*Record().mutable_wallet())[KnownETs::ResourceSwap] = 3;
            // The look is read before each tap, so a button that already shows the resource is not
            // tapped at all, and three taps are the most it gets. Waiting for idle lets one swap
            // finish before the look is read again.
            for (int tap = 0; tap < 3 && SwapButtonLook() != "resource"; ++tap) {
                TapOn("swapButton");
                ASSERT_TRUE(RunUntil([] { return GameScreen().IsIdle(); }));
            }
            ASSERT_EQ(SwapButtonLook(), "resource");
            ExpectSpoken("the held swaps");
        }
        PlayTurnByTaps();
    }
    RunFor(2s);
    ExpectSpoken("the end of the duel");
    TapOn("MatchEndOverlay/collectButton");
    RunFor(3s);
    ExpectSpoken("the rewards of the duel");
    TapOn("MatchEndOverlay/homeButton");
    WaitFor("LobbyScreenView");
    RunFor(2s);
    ExpectSpoken("the finished duel in the lobby");
}

TEST_P(LanguageJourney, TheDesktopStandInsOfAdsSayWhatTheyAreForInIt) {
    struct StandIn {
        std::function<Task<VideoAdDisplayResult>()> spawn;
        std::vector<const char*> keys;
    };
    const std::vector<StandIn> standIns{
        {[] { return SpawnRewardedVideo::Spawn({true, "game_finished_prize_wheel"}, "game_finished_prize_wheel"); },
         {"simulated_video_header", "simulated_video_body", "simulated_video_claim", "simulated_video_cancel"}},
        {[] { return SpawnInterstitial::Spawn({true, "Default_LowProgression - 15 or 1800s"}, "view", "turn"); },
         {"placeholder_ad_title", "simulated_interstitial_body", "simulated_video_claim",
          "simulated_interstitial_skip"}},
    };
    Start();
    SkipFirstTimeMatches();
    SwitchInTheSettings();
    // Asked after the language switch, since the restart comes in between and the rewarded video
    // has to be available in the game that now runs.
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::Ads->IsRewardedVideoAvailable(); }, 20s));
    for (const StandIn& standIn : standIns) {
        // The task is kept while the dialog is open and awaited only after the tap. Awaiting it
        // here would wait for an answer that the test itself has yet to give.
        const Task<VideoAdDisplayResult> ad = standIn.spawn();
        const std::string asked = VisibleText(WaitFor("ConfirmDialog"));
        for (const char* key : standIn.keys) {
            // Looked up while the game runs in the new language, so the expected text is that
            // language's own. The key is printed on failure to show which text is absent.
            EXPECT_THAT(asked, testing::HasSubstr(Loc::alize(LocalizationSheet::System, key))) << key;
        }
        // These are pieces of the placement names passed to Spawn above, which a player must not
        // get to read.
        EXPECT_THAT(asked, testing::Not(testing::ContainsRegex("prize_wheel|LowProgression")));
        TapOn("ConfirmDialog/confirmButton");
        EXPECT_TRUE(Await(ad).FinishedSuccessfully);
        RunFor(1s);
    }

    // A developer's build as well: the placement's code name goes to the log, and no markup shows.
    UseDeveloperBuild();
    const Task<VideoAdDisplayResult> ad =
        SpawnInterstitial::Spawn({true, "Default_LowProgression - 15 or 1800s"}, "view", "turn");
    const std::string asked = VisibleText(WaitFor("ConfirmDialog"));
    EXPECT_THAT(asked, testing::HasSubstr(Loc::alize(LocalizationSheet::System, "simulated_interstitial_body")));
    EXPECT_THAT(asked, testing::Not(testing::ContainsRegex("LowProgression|1800s|<br>")));
    TapOn("ConfirmDialog/cancelButton");
    EXPECT_FALSE(Await(ad).FinishedSuccessfully);
}

TEST_P(LanguageJourney, TheDuelJourneysBossesAndThePartnersPageSpeakIt) {
    Start();
    SkipFirstTimeMatches();
    SwitchInTheSettings();
    for (const auto& boss : ServiceLocator::DuelJourney->GetTuningComponent().boss_characters()) {
        // Compares with the raw name in the tuning data, so a boss whose name is spelled the same
        // in a language would fail here.
        EXPECT_NE(DuelJourneyManager::BossName(boss), boss.name());
    }
    WrapErrors(FreecashSignUpFlow("lobby_pill"));
    WaitFor("PlaceholderForm/acceptButton");
    ExpectSpoken("the partner's page");
    TapOn("PlaceholderForm/declineButton");
}

TEST_P(LanguageJourney, TheCrossPromotionComesInIt) {
    KeepFeaturesOff({"promo_preview"});
    SetVariant("promo_preview", 1);
    // With no messages of the day, their dialog does not open by itself over the lobby and block
    // the way to the settings.
    Backend().PatchDiscovery(R"({"MOTDs": null})");
    GivePlayer(R"({"playerStats": {"gamesPlayed": 3}, "flags": {"has_seen_quibbo_new_feature": 1}})");
    Start();
    SwitchInTheSettings();
    // The promotion is optional and may arrive late; the ASSERT also guards the dereference on the
    // next line.
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::XPromo->GetXPromo().has_value(); }));
    const XPromo promotion = *ServiceLocator::XPromo->GetXPromo();
    EXPECT_NE(promotion.HeaderText1, "Letters by lantern light");
    EXPECT_NE(promotion.ButtonText, "Play Lily Post");
    // The button's wording must change, yet the game's name within it stays as it is in every
    // language.
    EXPECT_THAT(promotion.ButtonText, testing::HasSubstr("Lily Post"));
}

TEST_P(LanguageJourney, TheMessagesOfTheDayComeInIt) {
    KeepFeaturesOff({"promo_preview"});
    SetVariant("promo_preview", 1);
    // The language comes from the device here, so there is no switch and no restart, and the
    // device has to be installed before Start.
    FakeDevice::Install(GetParam());
    GivePlayer(R"({"playerStats": {"gamesPlayed": 3}, "flags": {"has_seen_quibbo_new_feature": 1}})");
    Start();
    ASSERT_EQ(ServiceLocator::Preferences->Locale(), GetParam());
    // The lobby opens the day's messages by itself, on a phone set to the language.
    WaitFor("MOTDDialog");
    RunFor(1.5s);
    ExpectSpoken("the messages of the day");
    for (const char* english : {"Welcome to the pond!", "New tiles by the water", "Claim"}) {
        EXPECT_THAT(VisibleText(), testing::Not(testing::HasSubstr(english)));
    }
}

TEST_P(LanguageJourney, TheDailyChallengeFromItsHelpToItsReward) {
    const DailyDay& day = DailyDayOf(GetParam());
    AddAsset(DailyLettersAsset(GetParam()), fmt::format("{}\n", day.Line));
    // Empty lists for the unlock requirements and the prompts leave the feature nothing to wait
    // for and nothing to announce.
    UseContent({R"({"entityTemplateId": "e_feature_daily_challenge", "components": {"feature": {
        "requirements": {"unlock": []}, "featureUnlockedPrompts": []}}})"});
    GivePlayer(R"({"playerStats": {"gamesPlayed": 20}, "flags": {"has_seen_quibbo_new_feature": 1}})");
    Start();
    SwitchInTheSettings();
    TapOn("DailyChallengeCard");
    WaitFor("DailyChallengeHelpDialog");
    RunFor(1s);
    ExpectSpoken("the help of the daily challenge");
    TapOn("DailyChallengeHelpDialog/okButton");
    for (int slot = 0; slot < std::ssize(day.Words); ++slot) {
        ASSERT_TRUE(RunUntil([] { return GameScreenView::Active() && GameScreen().IsIdle(); }));
        ExpectSpoken(fmt::format("row {} of the daily challenge", slot + 1));
        // The day's line went into the language's asset before Start, and its words are played in
        // order: the same index picks the word and the row it is placed in, while the label counts
        // from one.
        StageWord(std::string(day.Words[slot]));
        PlaceStagedWord(slot);
    }
    WaitFor("DailyChallengeCompleteOverlay/collectButton");
    RunFor(1s);
    ExpectSpoken("the daily challenge's end");
    TapOn("DailyChallengeCompleteOverlay/collectButton");
    WaitFor("DailyChallengeCompleteOverlay/homeButton");
    RunFor(1s);
    ExpectSpoken("the daily challenge's reward");
}

TEST_P(LanguageJourney, ADialogOfEachFeature) {
    GivePlayer(R"({"playerStats": {"gamesPlayed": 20}, "flags": {"has_seen_quibbo_new_feature": 1}})");
    Start();
    SkipFirstTimeMatches();
    SwitchInTheSettings();
    TapOn("cosmeticsTabButton");
    WaitFor("TilesTabContent");
    RunFor(1s);
    ExpectSpoken("the tiles tab");
    TapOn("homeTabButton");
    TapOn("HomeTabContent/playerStatsButton");
    WaitFor("PlayerStatsScreenView");
    RunFor(1s);
    ExpectSpoken("the statistics");
    PressBack();
    TapOn("HomeTabContent/friendsButton");
    RunFor(1s);
    ExpectSpoken("the friends");
    PressBack();

    // The name serves as the node to wait for, the label of the moment and the name of the
    // picture, so a new entry must use the dialog's name exactly as it appears in the scene.
    const std::pair<std::string_view, std::function<void()>> dialogs[] = {
        {"EditPlayerProfileDialog", [] { WrapErrors(EditPlayerProfileDialog::Display()); }},
        {"AdInterruptDialog", [] { WrapErrors(AdInterruptDialog::Display()); }},
        {"FreecashSignUpDialog", [] { WrapErrors(FreecashSignUpDialog::Display("journey")); }},
        {"ChestHelpDialog", [] { WrapErrors(ChestHelpDialog::Display()); }},
        {"CollectionLevelDialog", [] { WrapErrors(CollectionLevelDialog::Display("journey")); }},
        {"DailyChallengeKeepStreakDialog", [] { WrapErrors(DailyChallengeKeepStreakDialog::Display(4)); }},
        {"ZorbickHelpDialog", [] { WrapErrors(ZorbickHelpDialog::Display(false)); }},
        {"BonusTilesHelpDialog", [] { WrapErrors(BonusTilesHelpDialog::Display()); }},
        {"ExtraLetterPowerupDialog", [] { WrapErrors(ExtraLetterPowerupDialog::Display()); }},
        {"NoMoreEnergyDialog", [] { WrapErrors(NoMoreEnergyDialog::Display()); }},
        {"KeepStreakDialog", [] { WrapErrors(KeepStreakDialog::Display(4)); }},
        {"WinStreakLadderDialog", [] { WrapErrors(WinStreakLadderDialog::Display(true)); }},
        {"QuibboNewFeatureDialog", [] { WrapErrors(QuibboNewFeatureDialog::Display()); }},
        {"QuibboTutorialDialog", [] { WrapErrors(QuibboTutorialDialog::Display()); }},
        {"RateAppSoftPromptDialog", [] { WrapErrors(RateAppSoftPromptDialog::Display()); }},
        {"ShareDialog", [] { WrapErrors(ShareDialog::Display("journey")); }},
        {"FtueSoloCompleteDialog", [] { WrapErrors(FtueSoloCompleteDialog::Display()); }},
    };
    for (const auto& [name, display] : dialogs) {
        display();
        WaitFor(name);
        RunFor(1.5s);
        ExpectSpoken(name);
        ExpectRoomy(name);
        PressBack();
        // Each dialog has to be gone before the next one opens. EXPECT rather than ASSERT lets the
        // remaining dialogs be checked even if one stays.
        EXPECT_TRUE(RunUntil([name] { return !IsShowing(name); })) << name << " stays";
    }

    // Quibbo's introduction spells out words of the language, as its help does.
    WrapErrors(QuibboNewFeatureDialog::Display());
    // Naming std::tuple on the first entry gives the whole list its type; the literals decay to
    // pointers, so words and keys of different lengths fit together.
    for (const auto& [row, key, english] : {std::tuple{"firstGuess", "quibbo_new_example_first", "GLINT"},
                                            {"secondGuess", "quibbo_new_example_second", "GROWS"},
                                            {"answerRow", "quibbo_new_example_answer", "FROGS"}}) {
        const std::string shown = WaitFor(fmt::format("QuibboNewFeatureDialog/{}", row)).Get<std::string>("word");
        EXPECT_EQ(shown, Loc::alize(key)) << row;
        // Matching the sheet is not enough, as a sheet that still held "GLINT" for the first guess
        // would pass the line before and fail here.
        EXPECT_NE(shown, english) << row;
    }
    PressBack();
}

// The code becomes the end of the test's name, as in ADuelToItsEnd/fr. GoogleTest takes only
// letters, digits and underscores there, so a code with a hyphen would need converting in this
// lambda.
INSTANTIATE_TEST_SUITE_P(Languages, LanguageJourney, testing::Values("fr", "de", "es"),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace
} // namespace glimmer::test
