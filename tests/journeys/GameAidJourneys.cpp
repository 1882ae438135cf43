/*
 * Plays the paid and unlockable aids of a word duel through the game's own screen: hints, jokers,
 * extra boosters and the dictionary that judges a word. Content and variants are set before the
 * game starts; then a duel is shown, buttons and tiles are tapped, and the outcome is read from
 * the screen, the player's record or the duel's state. The crash journeys save first, act, kill
 * the game and start it again, so that what they find afterwards must have been stored during the
 * purchase itself.
 */
#include "base/GameTime.h"
#include "base/PlayerPreferencesManager.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "common/Text.h"
#include "content/KnownETs.h"
#include "engine/Engine.h"
#include "engine/core/Clock.h"
#include "events/ViewEventBus.h"
#include "game/rules/MatchState.h"
#include "game/rules/MatchTunings.h"
#include "game/rules/Scoring.h"
#include "meta/tutorial/UXScriptManager.h"
#include "monetization/iap/IIAPManager.h"
#include "platform/store/DesktopStore.h"
#include "support/Stepping.h"
#include "support/game/Duels.h"
#include "support/game/GameScreen.h"
#include "support/game/JourneyTest.h"
#include "support/game/Texts.h"
#include "ui/game/dialogs/HintDialogs.h"
#include "ui/prompts/PromptPurchase.h"

namespace glimmer::test {
namespace {

using testing::ElementsAre;

// Features are kept off from the constructor on, so a journey meets just the aid that it unlocks
// through its own content.
class GameAidJourney : public JourneyTest {
protected:
    GameAidJourney() { KeepFeaturesOff(); }

    // Doubled braces are fmt's escape for single ones, so the one lone pair takes the name:
    // "e_feature_hint_powerup" lands in entityTemplateId, and its feature component asks for no
    // requirements.
    static std::string Unlocked(std::string_view feature) {
        return fmt::format(R"({{"entityTemplateId": "{}", "components": {{"feature": {{"requirements": null}}}}}})",
                           feature);
    }
    // Read afresh at the game clock's present on each call, so it can be polled inside RunUntil
    // while a purchase is under way.
    static int Gems() { return Player().GetCoins(GameTime::Now()); }

    /// A new bot duel whose offer of extra boosters shows, priced 20 for a triple letter and 50 for a double word, to a
    /// player of these gems, saved a second ago; the duel's id.
    std::string OfferBoosters(int gems) {
        UseContent({Unlocked("e_feature_extra_booster")});
        SetVariant("extra_booster_variant", 1);
        GivePlayer(fmt::format(R"({{"wallet": {{"92653": {}}}}})", gems));
        Start();
        std::string id = ShowNewBotDuel();
        // The task is left running, not awaited: it ends once a choice is stored, and the taps
        // that make the choice are still to come from the caller.
        WrapErrors(GameScreen().ShowExtraBoosterSelection());
        // Last, so that the save holds the new duel and the unspent wallet. A crash journey then
        // knows that any later balance was saved by the purchase.
        SaveASecondAgo();
        return id;
    }

    /// A bot duel after the first-time matches, shown with these tiles to come.
    static std::string ShowBotDuelDealing(const std::vector<std::string>& tiles) {
        SkipFirstTimeMatches();
        const std::string id = StartBotDuel();
        // The bag is rewritten between starting the duel and showing it, so that the rack on
        // screen is filled from these tiles. The duel must already have its turn state, since at()
        // throws for an unknown id.
        auto& rack = *Record().mutable_player_turn_states()->at(id).mutable_bag_letters();
        rack.clear();
        for (const std::string& letter : tiles) {
            // Each letter gets a count of one, so a letter listed twice would still be dealt once.
            // Callers pass distinct tiles; a journey that needs two jokers fills the bag itself.
            rack[letter] = 1;
        }
        ShowDuel(id);
        return id;
    }

    /// A new bot duel, its letters swapped once, with the hint dialog open. Returns the match.
    std::string OpenHintsWith50Gems() {
        UseContent({Unlocked("e_feature_hint_powerup")});
        // With this variant set, the letters are swapped before the hint is tapped. The journey
        // that leaves it unset finds the hint button at once.
        SetVariant("roll_button", 1);
        Start();
        GivePlayer(R"({"wallet": {"92653": 50}})");
        std::string id = ShowNewBotDuel();
        TapOn("swapButton");
        RunFor(5s);
        TapOn("hintButton");
        return id;
    }

    // Looks the tile up anew on each call and takes the first joker, staged or not. The result is
    // dereferenced without a check, so a joker must be among the screen's letters.
    static GameLetter& Joker() {
        return **std::ranges::find_if(GameScreen().GameLetters(), [](const auto& tile) { return tile->IsJoker(); });
    }
};

TEST_F(GameAidJourney, AHintIsBoughtOnceAndPlaced) {
    const std::string id = OpenHintsWith50Gems();
    TapOn("revealButton");
    // A second tap straight after the first, as an impatient player makes it: the price may leave
    // the 50 gems just once.
    TapOn("revealButton");
    RunFor(2s);
    EXPECT_EQ(Gems(), 50 - HintPowerupWordDisplayDialog::HintCost);
    TapOn("useButton");
    RunFor(3s);
    EXPECT_EQ(GameScreen().StagedWord(), Record().player_turn_states().at(id).hint_words(0));
    EXPECT_TRUE(GameScreen().IsIdle());
}

TEST_F(GameAidJourney, AHintBoughtAMomentBeforeACrashIsKeptWithItsPayment) {
    const std::string id = OpenHintsWith50Gems();
    SaveASecondAgo();
    TapOn("revealButton");
    // The word appears in the record before the two further seconds in which the purchase runs on.
    // It is copied as a string, because the next start loads the record again.
    ASSERT_TRUE(RunUntil([&] { return Record().player_turn_states().at(id).hint_words_size() == 1; }));
    const std::string seen = Record().player_turn_states().at(id).hint_words(0);
    RunFor(2s);
    KillAMillisecondLater();

    Start();
    // ElementsAre also fixes the count: the same single word must be there, neither lost nor
    // joined by a second one.
    EXPECT_THAT(Record().player_turn_states().at(id).hint_words(), ElementsAre(seen));
    EXPECT_EQ(Gems(), 50 - HintPowerupWordDisplayDialog::HintCost);
}

// Leaves roll_button unset, so the hint must show both before any swap and once the screen is idle
// again after one.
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
    // Forces the choice to "o". The tap on "w" must then leave the overlay open, for the next tap
    // still needs it; had "w" been taken, the word would be "hwp" and not "hop".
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
    // Counts finished selections. The handler writes to a local by reference, and the watcher that
    // it is subscribed under lives in the same scope.
    ServiceLocator::ViewEvents->Subscribe<game::JokerSelectionDoneViewEvent>(&watcher, [&] { ++selectionsDone; });
    TapOn(Joker());
    WaitFor("JokerSelectionOverlay");
    TapOn("JokerSelectionOverlay/o");
    // Shows that a real pick does raise the event once, which gives meaning to the unchanged count
    // at the end.
    EXPECT_EQ(selectionsDone, 1);

    // Tapping the staged joker sends it back to the tray, so that the next tap opens a second
    // selection, the one left open when time runs out.
    TapOn(Joker());
    ASSERT_FALSE(Joker().StageContainer()) << "back in the tray";
    TapOn(Joker());
    WaitFor("JokerSelectionOverlay");
    // Carries the clock past the end of the turn while the overlay is still waiting for a letter.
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
    // Filled by hand because two jokers are needed: 2 jokers and 5 single letters make the usual 7
    // tiles.
    auto& rack = *Record().mutable_player_turn_states()->at(id).mutable_bag_letters();
    rack.clear();
    for (const auto& [letter, count] : {std::pair{"*", 2}, {"h", 1}, {"p", 1}, {"a", 1}, {"b", 1}, {"c", 1}}) {
        rack[letter] = count;
    }
    ShowDuel(id);
    ASSERT_TRUE(WaitForOpenTurn());
    for (const char* letter : {"o", "p"}) {
        // Picks a joker still in the tray. Joker() would return the first one again after it was
        // staged, and a tap on it would take it back.
        TapOn(**std::ranges::find_if(GameScreen().GameLetters(),
                                     [](const auto& tile) { return tile->IsJoker() && !tile->StageContainer(); }));
        TapOn(fmt::format("JokerSelectionOverlay/{}", letter));
    }
    StageWord("h");
    ASSERT_EQ(GameScreen().StagedWord(), "oph");
    // Any tray tile marks a spot to drop on; "a" is never staged here, so its place is a tray
    // place.
    const Vector2 tray = TrayTile("a").WorldPosition();
    const auto dragBackStaged = [&tray](bool joker) {
        // The tiles are gathered before the first drag, since each successful drag changes which
        // tiles count as staged.
        std::vector<Ref<GameLetter>> staged;
        std::ranges::copy_if(GameScreen().GameLetters(), std::back_inserter(staged),
                             [joker](const auto& tile) { return tile->StageContainer() && tile->IsJoker() == joker; });
        for (const Ref<GameLetter>& tile : staged) {
            Drag({tile->WorldPosition(), tray});
            RunFor(0.5s);
        }
    };

    // The lesson begins after the word is laid, so the jokers are locked where they already stand.
    // The home tab, whose event the script names beside the lock, isn't visited in this journey.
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
    // Set before the duel is started, because the duel takes its language from the preference at
    // that time.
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

// One language's case. The tiles must be distinct, as they are dealt one of each, and must spell
// both words, though not at once: "cats" and "etc" share the c and the t.
struct LanguageWords {
    const char* Locale;
    std::vector<std::string> Tiles;
    /// Of the language's own letters, which the tiles spell.
    const char* Accepted;
    /// An abbreviation that the same tiles spell.
    const char* Refused;
};

// GoogleTest finds this overload by its argument's type and prints the locale, not the raw bytes
// of the struct, when a case fails.
void PrintTo(const LanguageWords& words, std::ostream* out) {
    *out << words.Locale;
}

class WordJourney : public GameAidJourney, public testing::WithParamInterface<LanguageWords> {};

// The duel's language decides what the stage takes: a word of its dictionary is placed and scores on the board what
// the rules give it, and an abbreviation of the same tiles is told to be no word, and no slot offers to score it.
TEST_P(WordJourney, TheDuelsDictionaryDecidesWhatATurnScores) {
    const LanguageWords& words = GetParam();
    Start();
    ServiceLocator::Preferences->SetLocale(words.Locale);
    test::UseTextsOf(words.Locale);
    const std::string id = ShowBotDuelDealing(words.Tiles);
    ASSERT_EQ(DuelState(id).locale(), words.Locale);
    ASSERT_TRUE(WaitForOpenTurn());
    // A copy, so that turns and scores can be compared after the live state has moved on.
    const game::MatchGameState before = DuelState(id);
    const auto slotFor = [&before](std::string_view word) {
        for (int slot = 0; slot < WordSlotCount(before); ++slot) {
            // Takes the first slot long enough, measured in UTF-16 units: "häuser" is 6 units but
            // 7 bytes in UTF-8, so counting bytes would pass over a slot of 6.
            if (WordSlotLength(before, slot) >= Utf16Length(word)) {
                return slot;
            }
        }
        throw std::runtime_error("No slot holds the word");
    };

    StageWord(words.Refused);
    RunFor(1s);
    EXPECT_EQ(VisibleText(WaitFor("verdictPill")), Loc::alize("board_verdict_not_a_word") + "\n");
    const auto offeredSlots = [] {
        int offered = 0;
        for (const auto& slot : FindView<GameboardController>()->MyWordSlots) {
            offered += bool(Find("placeScoreButton", *slot));
        }
        return offered;
    };
    EXPECT_EQ(offeredSlots(), 0) << "no slot offers to score it";
    EXPECT_EQ(GameScreen().StagedWord(), words.Refused);
    EXPECT_EQ(DuelState(id).turns_size(), before.turns_size());
    // Shuffling clears the stage, which returns the tiles that the accepted word shares with the
    // refused one.
    TapOn("shuffleButton");
    RunFor(1s);
    ASSERT_EQ(GameScreen().StagedWord(), "");

    const int slot = slotFor(words.Accepted);
    StageWord(words.Accepted);
    RunFor(1s);
    EXPECT_FALSE(IsShowing("verdictPill"));
    EXPECT_GT(offeredSlots(), 0);
    // Worked out from the state before the turn, hence the plus one: a player with no turns yet is
    // scoring turn 1.
    const int expected =
        GetWordScore(before, GetBoardComponent(before.board_etid()), DefaultLettersComponent(), words.Accepted,
                     GetNumTurnsForPlayer(before, GameState::Player->Id()) + 1, slot, /*forPlayer=*/true);
    PlaceStagedWord(slot);
    RunFor(2s);
    const game::MatchGameState after = DuelState(id);
    // Greater, not exactly one more, because the bot may answer within the two seconds. The
    // player's own turn is the first new one, at the index of the old size.
    ASSERT_GT(after.turns_size(), before.turns_size());
    const game::MatchGameStateTurn& turn = after.turns(before.turns_size());
    EXPECT_EQ(turn.word(), words.Accepted);
    EXPECT_GT(turn.score(), 0);
    EXPECT_EQ(turn.score(), expected);
    EXPECT_EQ(RequireMyPlayer(after).score(), RequireMyPlayer(before).score() + expected);
    EXPECT_EQ(FindView<GameboardController>()->MyWordSlots[slot]->RenderedMyScore(), expected);
}

INSTANTIATE_TEST_SUITE_P(Languages, WordJourney,
                         testing::Values(LanguageWords{"en-US", {"c", "a", "t", "s", "e", "x", "o"}, "cats", "etc"},
                                         LanguageWords{"fr", {"c", "o", "e", "u", "r", "k", "m"}, "coeur", "km"},
                                         LanguageWords{"de", {"h", "ä", "u", "s", "e", "r", "w"}, "häuser", "usw"},
                                         LanguageWords{"es", {"n", "i", "ñ", "o", "s", "r", "a"}, "niños", "sra"}),
                         [](const auto& info) { return std::string(info.param.Locale).substr(0, 2); });

TEST_F(GameAidJourney, ExtraBoostersArePaidForAndStored) {
    UseContent({Unlocked("e_feature_extra_booster")});
    SetVariant("extra_booster_variant", 1);
    Start();
    const std::string id = ShowNewBotDuel();
    // Held and awaited after the taps; awaiting it here would wait for a choice that nobody has
    // made.
    const Task<> offer = GameScreen().ShowExtraBoosterSelection();
    // The two boosters cost 20 + 50 = 70, so 69 gems are one short and the offer must stay open
    // for the second round, which spends all 70.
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
    // With the boosters stored, asking again must finish by itself, without a tap.
    Await(GameScreen().ShowExtraBoosterSelection());
    EXPECT_TRUE(GameScreen().IsIdle());
}

// The match service keeps the boosters as soon as they are bought: their gems are saved as they are taken, so a crash a
// moment later neither gives them back nor leaves the boosters unpaid.
TEST_F(GameAidJourney, BoostersBoughtAMomentBeforeACrashStayPaidFor) {
    const std::string id = OfferBoosters(70);
    TapOn("tripleLetter/toggle");
    TapOn("doubleWord/toggle");
    TapOn("ExtraBoosterMatchOverlay/playButton");
    // Stops at the first moment the gems are gone, so the kill follows as closely as it can. The
    // earlier save still held 70.
    ASSERT_TRUE(RunUntil([] { return Gems() == 0; }, 10s));
    KillAMillisecondLater();

    Start();
    EXPECT_EQ(RequireMyPlayer(DuelState(id)).extra_booster_data().boosters_size(), 2) << "the service's copy";
    EXPECT_EQ(Gems(), 0);
}

// Boosters that the match service has taken when the game is killed, before its answer is booked, are paid for at the
// next start, as the service's copy of the match shows them: the kill neither gives them away nor charges them twice.
TEST_F(GameAidJourney, BoostersTheServiceTookAsTheGameWasKilledArePaidForAtTheNextStart) {
    const std::string id = OfferBoosters(100);
    // Requests already sent are counted first, so that the loop below reacts to the boosters' own
    // request.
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
    // 100 - 70 = 30: the price is taken at this start, though the game died before booking it.
    EXPECT_EQ(Gems(), 30);
    EXPECT_TRUE(Record().pending_deeds().empty());
    // A further start would charge again if the payment were still pending.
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
    // The wallet isn't set in this journey, so the gain of 5 is measured from whatever the player
    // holds.
    const int gems = Gems();
    SaveASecondAgo();
    TapOn("ExtraBoosterMatchOverlay/watchAdButton");
    TapOn("ConfirmDialog/confirmButton");
    ASSERT_TRUE(RunUntil([&] { return Gems() == gems + 5; }, 10s));
    KillAMillisecondLater();

    Start();
    EXPECT_EQ(Gems(), gems + 5);
}

// The offer stays until a choice is stored, so its coin offer must answer a tap whether the store is there or not.
TEST_F(GameAidJourney, TheBoostersCoinOfferSaysSoWhileTheStoreIsNotThereAndSellsOnceItIs) {
    UseContent({Unlocked("e_feature_extra_booster")});
    DesktopStore& store = StandIn<DesktopStore>();
    // Set before the start, since the store is initialised while the game starts.
    store.InitFailure = StoreInitFailure::PurchasingUnavailable;
    Start();
    EXPECT_TRUE(TookError("Failed to init Android IAP Manager"));
    ShowNewBotDuel();
    WrapErrors(GameScreen().ShowExtraBoosterSelection());
    GameObject& buy = WaitFor("ExtraBoosterMatchOverlay/purchaseButton");
    // Without a store there is no price to show, so the button carries its general text; after the
    // relaunch it shows the store's price.
    EXPECT_EQ(VisibleText(buy), Loc::alize("buy_button_text") + "\n");
    TapOn(buy);
    EXPECT_THAT(VisibleText(WaitFor("AlertDialog")), testing::HasSubstr("The store is still waking up"));
    TapOn("AlertDialog/okButton");
    EXPECT_TRUE(store.Purchases.empty());
    EXPECT_TRUE(IsShowing("ExtraBoosterMatchOverlay"));

    StandIn<DesktopStore>().InitFailure.reset();
    Relaunch();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::IapManager->HasCompletedLoading(); }));
    ShowNewBotDuel();
    WrapErrors(GameScreen().ShowExtraBoosterSelection());
    const int gems = Gems();
    EXPECT_EQ(VisibleText(WaitFor("ExtraBoosterMatchOverlay/purchaseButton")),
              StorePriceText(KnownETs::ExtraBoosterNoGemsOffer) + "\n");
    // The store's answer is queued before the tap that asks for it.
    StandIn<DesktopStore>().ScriptedAnswers.push_back(DesktopStore::Answer::Succeed);
    TapOn("ExtraBoosterMatchOverlay/purchaseButton");
    EXPECT_TRUE(RunUntil([&] { return Gems() == gems + 60; }, 10s));
    // Compares the whole list, so it also proves that the purchase was made once and that the
    // earlier tap bought nothing.
    EXPECT_EQ(
        std::vector<std::string>(StandIn<DesktopStore>().Purchases.begin(), StandIn<DesktopStore>().Purchases.end()),
        std::vector<std::string>{"e_extra_booster_no_gems_offer"});
}

} // namespace
} // namespace glimmer::test
