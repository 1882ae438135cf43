#include "base/GameTime.h"
#include "base/PlayerPreferencesManager.h"
#include "base/ServiceLocator.h"
#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "events/ViewEventBus.h"
#include "meta/tutorial/UXScriptManager.h"
#include "support/Stepping.h"
#include "support/game/Duels.h"
#include "support/game/GameScreen.h"
#include "support/game/JourneyTest.h"
#include "ui/game/dialogs/HintDialogs.h"

namespace glimmer::test {
namespace {

class GameAidJourney : public JourneyTest {
protected:
    GameAidJourney() { KeepFeaturesOff(); }

    static std::string Unlocked(std::string_view feature) {
        return fmt::format(R"({{"entityTemplateId": "{}", "components": {{"feature": {{"requirements": null}}}}}})",
                           feature);
    }
    static int Gems() { return Player().GetCoins(GameTime::Now()); }

    /// A bot duel after the first-time matches, shown with these tiles to come.
    static std::string ShowBotDuelDealing(std::initializer_list<const char*> tiles) {
        SkipFirstTimeMatches();
        const std::string id = StartBotDuel();
        auto& rack = *Record().mutable_player_turn_states()->at(id).mutable_bag_letters();
        rack.clear();
        for (const char* letter : tiles) {
            rack[letter] = 1;
        }
        ShowDuel(id);
        return id;
    }

    static GameLetter& Joker() {
        return **std::ranges::find_if(GameScreen().GameLetters(), [](const auto& tile) { return tile->IsJoker(); });
    }
};

TEST_F(GameAidJourney, AHintIsBoughtOnceAndPlaced) {
    UseContent({Unlocked("e_feature_hint_powerup")});
    SetVariant("roll_button", 1);
    Start();
    GivePlayer(R"({"wallet": {"92653": 50}})");
    const std::string id = ShowNewBotDuel();
    TapOn("swapButton");
    RunFor(5s);
    TapOn("hintButton");
    TapOn("revealButton");
    TapOn("revealButton");
    RunFor(2s);
    EXPECT_EQ(Gems(), 50 - HintPowerupWordDisplayDialog::HintCost);
    TapOn("useButton");
    RunFor(3s);
    EXPECT_EQ(GameScreen().StagedWord(), Record().player_turn_states().at(id).hint_words(0));
    EXPECT_TRUE(GameScreen().IsIdle());
}

TEST_F(GameAidJourney, AHintIsOfferedAtEveryTurnWithoutARollToWaitFor) {
    UseContent({Unlocked("e_feature_hint_powerup")});
    Start();
    ShowNewBotDuel();
    RunFor(2s);
    EXPECT_TRUE(IsShowing("hintButton"));
    TapOn("swapButton");
    ASSERT_TRUE(RunUntil([] { return GameScreen().IsIdle(); }));
    EXPECT_TRUE(IsShowing("hintButton")) << "after the search for the new letters";
}

TEST_F(GameAidJourney, AJokerStandsForTheLetterPicked) {
    UseContent({Unlocked("e_feature_joker_tile_config")});
    Start();
    const std::string id = ShowBotDuelDealing({"h", "*", "p", "a", "b", "c", "d"});
    ASSERT_TRUE(WaitForOpenTurn());

    StageWord("h");
    TapOn(Joker());
    WaitFor("JokerSelectionOverlay").GetComponent<JokerSelectionOverlay>()->ForcedLetterSelection = "o";
    TapOn("JokerSelectionOverlay/w");
    TapOn("JokerSelectionOverlay/o");
    StageWord("p");
    PlaceStagedWord(0);
    ASSERT_TRUE(RunUntil([&id] { return DuelState(id).turns_size() > 0; }));
    EXPECT_EQ(DuelState(id).turns(0).word(), "hop");
}

TEST_F(GameAidJourney, AJokerWhoseTurnRanOutEndsNoSelection) {
    UseContent({Unlocked("e_feature_joker_tile_config")});
    SetVariant("turn_timer", 1);
    SetVariant("roll_button", 1);
    Start();
    const std::string id = ShowBotDuelDealing({"h", "*", "p", "a", "b", "c", "d"});
    ASSERT_TRUE(WaitForOpenTurn());
    TapOn("swapButton");
    RunFor(3s);
    Object watcher;
    int selectionsDone = 0;
    ServiceLocator::ViewEvents->Subscribe<game::JokerSelectionDoneViewEvent>(&watcher, [&] { ++selectionsDone; });
    TapOn(Joker());
    WaitFor("JokerSelectionOverlay");
    TapOn("JokerSelectionOverlay/o");
    EXPECT_EQ(selectionsDone, 1);

    TapOn(Joker());
    ASSERT_FALSE(Joker().StageContainer()) << "back in the tray";
    TapOn(Joker());
    WaitFor("JokerSelectionOverlay");
    Jump(100s);
    TapOn("TurnTimerRanOutDialog/skipButton");
    ASSERT_TRUE(RunUntil([&id] { return DuelState(id).turns_size() > 0; }));
    RunFor(2s);
    EXPECT_FALSE(IsShowing("JokerSelectionOverlay"));
    EXPECT_EQ(selectionsDone, 1) << "no letter was chosen for the joker of the turn that ran out";
}

// A lesson can hold the jokers where they are on the stage: none of them can be dragged back to the tray.
TEST_F(GameAidJourney, ALessonLocksEveryJokerOnTheStage) {
    UseContent({Unlocked("e_feature_joker_tile_config"),
                R"({"entityTemplateId": "e_hold_jokers", "tags": ["UXScript"], "components": {"uxscript": {"states":
                    [{"actions": [{"lockJokerLetter": {}, "viewEvent": {"events": [{"eventName": "HomeTabShown"}]}}]}]}}})"});
    Start();
    SkipFirstTimeMatches();
    const std::string id = StartBotDuel();
    auto& rack = *Record().mutable_player_turn_states()->at(id).mutable_bag_letters();
    rack.clear();
    for (const auto& [letter, count] : {std::pair{"*", 2}, {"h", 1}, {"p", 1}, {"a", 1}, {"b", 1}, {"c", 1}}) {
        rack[letter] = count;
    }
    ShowDuel(id);
    ASSERT_TRUE(WaitForOpenTurn());
    for (const char* letter : {"o", "p"}) {
        TapOn(**std::ranges::find_if(GameScreen().GameLetters(),
                                     [](const auto& tile) { return tile->IsJoker() && !tile->StageContainer(); }));
        TapOn(fmt::format("JokerSelectionOverlay/{}", letter));
    }
    StageWord("h");
    ASSERT_EQ(GameScreen().StagedWord(), "oph");
    const Vector2 tray = TrayTile("a").WorldPosition();
    const auto dragBackStaged = [&tray](bool joker) {
        std::vector<Ref<GameLetter>> staged;
        std::ranges::copy_if(GameScreen().GameLetters(), std::back_inserter(staged),
                             [joker](const auto& tile) { return tile->StageContainer() && tile->IsJoker() == joker; });
        for (const Ref<GameLetter>& tile : staged) {
            Drag({tile->WorldPosition(), tray});
            RunFor(0.5s);
        }
    };

    ServiceLocator::UXScripts->BeginUXScript(Player().RequireEntityTemplate(Etid("e_hold_jokers")));
    RunFor(0.5s);
    dragBackStaged(/*joker=*/true);
    EXPECT_EQ(GameScreen().StagedWord(), "oph");
    dragBackStaged(/*joker=*/false);
    EXPECT_EQ(GameScreen().StagedWord(), "op") << "a letter is dragged back as ever";
}

TEST_F(GameAidJourney, AJokerOfASpanishDuelCanStandForTheSpanishLetters) {
    UseContent({Unlocked("e_feature_joker_tile_config")});
    Start();
    ServiceLocator::Preferences->SetLocale("es");
    const std::string id = ShowBotDuelDealing({"a", "*", "o", "b", "c", "d", "e"});
    ASSERT_EQ(DuelState(id).locale(), "es");
    ASSERT_TRUE(WaitForOpenTurn());

    StageWord("a");
    TapOn(Joker());
    WaitFor("JokerSelectionOverlay");
    EXPECT_FALSE(IsShowing("JokerSelectionOverlay/ä")) << "a German letter";
    TapOn("JokerSelectionOverlay/ñ");
    StageWord("o");
    EXPECT_EQ(GameScreen().StagedWord(), "año");
}

TEST_F(GameAidJourney, ExtraBoostersArePaidForAndStored) {
    UseContent({Unlocked("e_feature_extra_booster")});
    SetVariant("extra_booster_variant", 1);
    Start();
    const std::string id = ShowNewBotDuel();
    const Task<> offer = GameScreen().ShowExtraBoosterSelection();
    for (const int gems : {69, 70}) {
        GivePlayer(fmt::format(R"({{"wallet": {{"92653": {}}}}})", gems));
        TapOn("tripleLetter/toggle");
        TapOn("doubleWord/toggle");
        TapOn("ExtraBoosterMatchOverlay/playButton");
        RunFor(1s);
    }
    Await(offer);
    EXPECT_EQ(Gems(), 0);
    EXPECT_EQ(RequireMyPlayer(DuelState(id)).extra_booster_data().boosters_size(), 2);
    Await(GameScreen().ShowExtraBoosterSelection());
    EXPECT_TRUE(GameScreen().IsIdle());
}

// The match service keeps the boosters as soon as they are bought: their gems are saved as they are taken, so a crash a
// moment later neither gives them back nor leaves the boosters unpaid.
TEST_F(GameAidJourney, BoostersBoughtAMomentBeforeACrashStayPaidFor) {
    UseContent({Unlocked("e_feature_extra_booster")});
    SetVariant("extra_booster_variant", 1);
    GivePlayer(R"({"wallet": {"92653": 70}})");
    Start();
    const std::string id = ShowNewBotDuel();
    WrapErrors(GameScreen().ShowExtraBoosterSelection());
    SaveASecondAgo();
    TapOn("tripleLetter/toggle");
    TapOn("doubleWord/toggle");
    TapOn("ExtraBoosterMatchOverlay/playButton");
    ASSERT_TRUE(RunUntil([] { return Gems() == 0; }, 10s));
    KillAMillisecondLater();

    Start();
    EXPECT_EQ(RequireMyPlayer(DuelState(id)).extra_booster_data().boosters_size(), 2) << "the service's copy";
    EXPECT_EQ(Gems(), 0);
}

// Boosters that the match service has taken when the game is killed, before its answer is booked, are paid for at the
// next start, as the service's copy of the match shows them: the kill neither gives them away nor charges them twice.
TEST_F(GameAidJourney, BoostersTheServiceTookAsTheGameWasKilledArePaidForAtTheNextStart) {
    UseContent({Unlocked("e_feature_extra_booster")});
    SetVariant("extra_booster_variant", 1);
    GivePlayer(R"({"wallet": {"92653": 100}})");
    Start();
    const std::string id = ShowNewBotDuel();
    WrapErrors(GameScreen().ShowExtraBoosterSelection());
    SaveASecondAgo();
    const int sent = Backend().RequestCount("UpdateMatchState");
    Backend().InjectFault("UpdateMatchState", backend::Fault::Stall);
    TapOn("tripleLetter/toggle");
    TapOn("doubleWord/toggle");
    TapOn("ExtraBoosterMatchOverlay/playButton");
    // Frames, without waiting for the request to end.
    ASSERT_TRUE(PumpUntil([&] {
        Clock::Advance(FrameLength.count());
        Engine::RunFrame();
        return Backend().RequestCount("UpdateMatchState") > sent;
    }));
    // The service takes the boosters, and the game dies before it has read the answer.
    Backend().ClearFaults();
    Kill();

    Start();
    EXPECT_EQ(RequireMyPlayer(DuelState(id)).extra_booster_data().boosters_size(), 2) << "the service's copy";
    EXPECT_EQ(Gems(), 30);
    EXPECT_TRUE(Record().pending_deeds().empty());
    Relaunch();
    EXPECT_EQ(Gems(), 30) << "charged once";
}

// The video has been watched: its gems are saved as they are paid, so a crash a moment later keeps them.
TEST_F(GameAidJourney, TheBoostersVideoGemsOutliveACrashAMomentAfterThem) {
    UseContent({Unlocked("e_feature_extra_booster")});
    Start();
    ShowNewBotDuel();
    RunFor(16s); // videos are offered from 15 s after the start
    WrapErrors(GameScreen().ShowExtraBoosterSelection());
    const int gems = Gems();
    SaveASecondAgo();
    TapOn("ExtraBoosterMatchOverlay/watchAdButton");
    TapOn("ConfirmDialog/confirmButton");
    ASSERT_TRUE(RunUntil([&] { return Gems() == gems + 5; }, 10s));
    KillAMillisecondLater();

    Start();
    EXPECT_EQ(Gems(), gems + 5);
}

} // namespace
} // namespace glimmer::test
