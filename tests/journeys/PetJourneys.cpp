#include "base/GameTime.h"
#include "base/analytics/Stats.h"
#include "commands/pets/PetCommands.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "engine/ui/TextInput.h"
#include "game/pets/PetBehaviour.h"
#include "game/pets/PetManager.h"
#include "game/rules/MatchState.h"
#include "monetization/ads/AdMediationManager.h"
#include "support/Finger.h"
#include "support/game/Duels.h"
#include "support/game/JourneyTest.h"
#include "support/game/Rewards.h"
#include "support/game/Videos.h"
#include "ui/matchend/MatchEndOverlay.h"
#include "ui/pets/PetsHomeTabContent.h"

// The pet on the real lobby: its egg, its hatching and tutorial, its food from duels, its flight and its reward, its
// leaving, and its name.
namespace glimmer::test {
namespace {

using testing::ElementsAre;

/// The pet's reports in the order in which they came, each with its one telling property if it has one.
class PetReports final : public Object {
public:
    PetReports() {
        Stats::Counted.Subscribe(this, [this](StatsAction action, const StatsProperties& properties) {
            const std::string_view name = ToString(action);
            if (!name.starts_with("pet_")) {
                return;
            }
            std::string line(name);
            for (const StatsProp prop : {StatsProp::step, StatsProp::context, StatsProp::result, StatsProp::type}) {
                if (const auto found = properties.find(prop); found != properties.end()) {
                    if (const std::string value = GetAnalyticsValueString(found->second); !value.empty()) {
                        line += " " + value;
                    }
                }
            }
            _lines.push_back(std::move(line));
        });
    }

    std::vector<std::string> Take() { return std::exchange(_lines, {}); }

private:
    std::vector<std::string> _lines;
};

class PetJourney : public JourneyTest {
protected:
    PetJourney() {
        KeepFeaturesOff();
        GivePlayer(R"({"playerStats": {"gamesPlayed": 30}, "flags": {"has_seen_quibbo_new_feature": 1}})");
    }

    static const game::PetState& Pet() { return Record().pet_state(); }
    static double SecondsLeft() { return (PetDeadline(Pet()) - GameTime::Now()).TotalSeconds(); }
    static std::string Status() { return ServiceLocator::PetManager->GetPetStatus(); }
    static int Gems() { return Player().GetResourceValue(KnownETs::Coins, GameTime::Now()); }
    static Ref<PetsHomeTabContent> Tab() { return FindView<PetsHomeTabContent>(); }

    void EnterLobby() {
        Start();
        WaitFor("petAreaBack");
        RunFor(0.5s);
    }

    /// Shows the home tab afresh, which has the lobby look at the pet.
    static void ShowHomeAgain() {
        TapOn("cosmeticsTabButton");
        RunFor(0.2s);
        TapOn("homeTabButton");
        RunFor(0.2s);
    }

    /// A tap on the dimmed tab, above the panels.
    static void TapTheUnderlay() {
        const Rect dimmed = Find("underlay")->WorldRect();
        TapAt({dimmed.Center().X, dimmed.Max().Y - 150});
        RunFor(0.3s);
    }

    static void Rename(std::string_view name) {
        // As a player who clears the field first.
        WaitFor("petNameInputField").GetComponent<TextInput>()->SetText("");
        TypeInto("petNameInputField", name);
        TapOn("setPetNameButton");
        RunFor(0.2s);
    }

    /// A pet that has just hatched, with that much food and score.
    void HatchedPet(int food, int score) {
        Run(PetHatchCommand::Create());
        Run(PetCollectFoodCommand::Create({.Amount = food}));
        Record().mutable_pet_state()->set_score_total(score);
    }

    /// Taps the button a second after a save, until the pet shows the status and the report has gone out, crashes a
    /// moment later and enters the lobby again, where the pet is still so and the button gone.
    void TapAndCrashAMomentLater(std::string_view button, std::string_view status, std::string_view report) {
        WaitFor(button);
        _reports.Take();
        SaveASecondAgo();
        TapOn(button);
        ASSERT_TRUE(RunUntil([&] { return Pet().status() == status; })) << button;
        ASSERT_THAT(_reports.Take(), ElementsAre(report));
        KillAMillisecondLater();

        EnterLobby();
        EXPECT_EQ(Pet().status(), status) << button;
        EXPECT_FALSE(IsShowing(button));
    }

    PetReports _reports;
};

TEST_F(PetJourney, TheEggHatchesAfterADayWithTheTutorialAndItsName) {
    EnterLobby();
    EXPECT_EQ(Pet().status(), PetStatus::Egg);
    EXPECT_NEAR(SecondsLeft(), 86400, 5);
    EXPECT_EQ(Pet().bond_level(), 1);
    EXPECT_EQ(Pet().score_amount_required(), 100) << "set up with the lobby";
    EXPECT_FALSE(Pet().name().empty());
    EXPECT_EQ(Tab()->Pet()->Clip(), PetBehaviour::EggClip);
    EXPECT_THAT(_reports.Take(), ElementsAre("pet_view_egg"));

    Relaunch(12h);
    WaitFor("petAreaBack");
    RunFor(1s);
    EXPECT_FALSE(IsShowing("introCard")) << "half a day in, still an egg";

    Relaunch(12h);
    WaitFor("introCard");
    EXPECT_EQ(Status(), PetStatus::Hatching);
    TapOn("introNextButton");
    WaitFor("nameCard");
    EXPECT_FALSE(IsShowing("nameCard/closeButton")) << "the hatching's name is confirmed, not closed";
    TapTheUnderlay();
    EXPECT_TRUE(IsShowing("nameCard"));
    Rename("  Sparky ");
    EXPECT_EQ(Pet().name(), "Sparky");
    for (const std::string step : {"bond", "feed1", "feed2"}) {
        WaitFor(step + "Card");
        TapOn(step + "NextButton");
    }
    WaitFor("howToPlayCard");
    TapOn("howToPlayNextButton");
    RunFor(1s);

    EXPECT_EQ(Pet().status(), PetStatus::Hungry);
    EXPECT_NEAR(SecondsLeft(), 172800, 5);
    EXPECT_EQ(Player().GetFlag(PetTutorialFlag), 1);
    EXPECT_FALSE(Tab()->IsCheckingPet());
    EXPECT_THAT(_reports.Take(), ElementsAre("pet_tutorial_start", "pet_tutorial_step intro", "pet_name tutorial",
                                             "pet_tutorial_step name", "pet_tutorial_step bond",
                                             "pet_tutorial_step feed1", "pet_tutorial_step feed2",
                                             "pet_tutorial_step how_to_play", "pet_tutorial_end", "pet_hatch"));

    // A later egg shows only the intro and the name.
    Run(PetDevActionCommand::Create({.Action = "set_egg"}));
    Run(PetDevActionCommand::Create({.Action = "timer"}));
    ShowHomeAgain();
    RunFor(4s);
    TapOn("introNextButton");
    WaitFor("nameCard");
    TapOn("setPetNameButton");
    RunFor(1s);
    EXPECT_FALSE(IsShowing("bondCard"));
    EXPECT_EQ(Pet().status(), PetStatus::Hungry);
    EXPECT_THAT(_reports.Take(), ElementsAre("pet_hatch"));
}

// An egg due while a dialog covered the tab hatched only once the tab was shown again: its countdown had stopped at
// zero, and the pet stayed an egg under a finished timer.
TEST_F(PetJourney, AnEggDueUnderADialogHatchesOnceTheDialogCloses) {
    EnterLobby();
    Run(PetDevActionCommand::Create({.Action = "timer"}));
    ShowHomeAgain();
    TapOn("settingsButton");
    WaitFor("SettingsDialog");
    RunFor(5s);
    EXPECT_EQ(Status(), PetStatus::Hatching);
    EXPECT_FALSE(IsShowing("introCard")) << "nothing starts over the dialog";

    PressBack();
    EXPECT_TRUE(RunUntil([] { return !IsShowing("SettingsDialog") && IsShowing("introCard"); }, 3s));
}

// A hungry pet left on screen grows very hungry as its last hour begins, without the tab being shown again.
TEST_F(PetJourney, AHungryPetLeftOnScreenLooksVeryHungryInItsLastHour) {
    EnterLobby();
    SkipFirstTimeMatches();
    HatchedPet(/*food=*/0, /*score=*/0);
    ShowHomeAgain();
    ASSERT_TRUE(RunUntil([] { return Tab() && Tab()->Pet() && Tab()->Pet()->Clip() == PetBehaviour::IdleClip; }));

    PassTime(Seconds(static_cast<int64_t>(SecondsLeft()) - 3610));
    RunFor(1s);
    EXPECT_EQ(Tab()->Pet()->Clip(), PetBehaviour::IdleClip) << "an hour and some seconds to go";
    RunFor(10s);
    EXPECT_EQ(Tab()->Pet()->Clip(), PetBehaviour::HungryClip) << "less than an hour to go";
    EXPECT_EQ(Status(), PetStatus::Hungry);
}

TEST_F(PetJourney, ACompletedDuelFeedsItAndAFedPetFliesOffAndBringsAGift) {
    EnterLobby();
    SkipFirstTimeMatches();
    HatchedPet(/*food=*/2, /*score=*/30);
    _reports.Take();

    const std::string duel = StartBotDuel();
    FinishDuel(duel);
    const int score = RequireMyPlayer(DuelState(duel)).score();
    const int portions = (30 + score) / 100;
    EXPECT_EQ(Pet().score_total(), 30 + score - portions * 100);
    EXPECT_EQ(Pet().food_amount(), std::min(2 + portions, 3));
    ASSERT_GE(portions, 1) << "a finished duel scores at least one apple's worth";
    EXPECT_EQ(Status(), PetStatus::Feed);
    EXPECT_THAT(_reports.Take(), ElementsAre("pet_win_apple"));

    ShowHomeAgain();
    WaitFor("tapToFeedText");
    TapOn("tapToFeedText");
    WaitFor("flyingNextButton");
    EXPECT_EQ(Pet().status(), PetStatus::Flying);
    EXPECT_NEAR(SecondsLeft(), 14400, 5);
    EXPECT_EQ(Pet().food_amount(), 0);
    EXPECT_EQ(Tab()->Pet()->Clip(), PetBehaviour::FlyingClip);
    TapOn("flyingNextButton");
    RunFor(1s);
    EXPECT_FALSE(IsShowing("feedingContainer"));
    EXPECT_THAT(_reports.Take(), ElementsAre("pet_feed"));

    // Back from its flight while the lobby is open.
    const int gems = Gems();
    Run(PetDevActionCommand::Create({.Action = "timer"}));
    ShowHomeAgain();
    RunFor(4s);
    TapOn("tapToOpenText");
    WaitFor("rewardNextButton");
    EXPECT_EQ(Gems(), gems + 15);
    EXPECT_EQ(Pet().bond_level(), 2);
    EXPECT_EQ(Pet().status(), PetStatus::Hungry);
    EXPECT_NE(VisibleText().find("15"), std::string::npos);
    TapOn("rewardNextButton");
    RunFor(1s);
    EXPECT_FALSE(IsShowing("rewardContainer"));
    EXPECT_THAT(_reports.Take(), ElementsAre("pet_collect_reward"));
}

TEST_F(PetJourney, ALeavingPetIsKeptForGemsOrByVideoOrLetGoAsANewEgg) {
    EnterLobby();
    HatchedPet(0, 0);
    Record().mutable_pet_state()->set_bond_level(3);
    GivePlayer(R"({"wallet": {"92653": 25}})");
    Relaunch();
    Run(PetDevActionCommand::Create({.Action = "set_leaving"}));
    ShowHomeAgain();
    WaitFor("keepForGemsButton");
    _reports.Take();
    TapOn("keepForGemsButton");
    RunFor(1s);
    EXPECT_EQ(Gems(), 5);
    EXPECT_EQ(Pet().status(), PetStatus::Hungry);
    EXPECT_NEAR(SecondsLeft(), 172800, 5);
    EXPECT_EQ(Pet().bond_level(), 3);
    EXPECT_THAT(_reports.Take(), ElementsAre("pet_leaving feed gems"));

    // Too few gems: the shop opens, and the pet waits.
    Run(PetDevActionCommand::Create({.Action = "set_leaving"}));
    ShowHomeAgain();
    TapOn("keepForGemsButton");
    WaitFor("ShopDialog");
    EXPECT_EQ(Status(), PetStatus::Leaving);
    PressBack();
    RunFor(1s);

    const std::string name = Pet().name();
    TapOn("letGoButton");
    RunFor(1s);
    EXPECT_EQ(Pet().status(), PetStatus::Egg);
    EXPECT_EQ(Pet().bond_level(), 1);
    EXPECT_NEAR(SecondsLeft(), 86400, 5);
    EXPECT_EQ(Gems(), 5);
    EXPECT_EQ(Tab()->Pet()->Clip(), PetBehaviour::EggClip);
    EXPECT_THAT(_reports.Take(), ElementsAre("pet_leaving left"));
}

TEST_F(PetJourney, AVideoKeepsALeavingPetForFree) {
    EnterLobby();
    HatchedPet(0, 0);
    GivePlayer(R"({"wallet": {"92653": 50}})");
    Relaunch();
    RunFor(16s);
    Run(PetDevActionCommand::Create({.Action = "set_leaving"}));
    ShowHomeAgain();
    WaitFor("keepForRvButton");
    _reports.Take();
    TapOn("keepForRvButton");
    TapOn("ConfirmDialog/confirmButton");
    RunFor(2s);
    EXPECT_EQ(Pet().status(), PetStatus::Hungry);
    EXPECT_EQ(Gems(), 50);
    EXPECT_THAT(_reports.Take(), ElementsAre("pet_leaving feed rv"));
}

// The leaving pet's panel follows the videos while it waits: a video that loads after the panel came up is offered
// in place of the gems, and keeps the pet for free, where the panel asked for gems until it was shown again.
TEST_F(PetJourney, ALeavingPetsPanelOffersAVideoThatLoadsWhileItWaits) {
    EnterLobby();
    HatchedPet(0, 0);
    GivePlayer(R"({"wallet": {"92653": 50}})");
    Relaunch();
    ASSERT_FALSE(ServiceLocator::Ads->IsRewardedVideoAvailable()) << "videos are offered from 15 s after the start";
    Run(PetDevActionCommand::Create({.Action = "set_leaving"}));
    ShowHomeAgain();
    WaitFor("keepForGemsButton");
    ASSERT_FALSE(IsShowing("keepForRvButton"));

    ASSERT_TRUE(RunUntil([] { return ServiceLocator::Ads->IsRewardedVideoAvailable(); }, 30s));
    RunFor(1s);
    EXPECT_FALSE(IsShowing("keepForGemsButton"));
    TapOn("keepForRvButton");
    TapOn("ConfirmDialog/confirmButton");
    RunFor(2s);
    EXPECT_EQ(Pet().status(), PetStatus::Hungry);
    EXPECT_EQ(Gems(), 50);
}

// The panel follows the videos twice a second: a tap on its video button in between, once the video has gone, says
// that there is none and opens nothing, where it did nothing at all; the panel then offers the gems.
TEST_F(PetJourney, ALeavingPetsVideoButtonTappedAsItsVideoGoesSaysSo) {
    EnterLobby();
    HatchedPet(0, 0);
    GivePlayer(R"({"wallet": {"92653": 50}})");
    Relaunch();
    UseTheMediationsAds();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::Ads->IsRewardedVideoAvailable(); }, 30s));
    Run(PetDevActionCommand::Create({.Action = "set_leaving"}));
    ShowHomeAgain();
    GameObject& button = WaitFor("keepForRvButton");
    TakeTheVideosBack();
    ASSERT_FALSE(ServiceLocator::Ads->IsRewardedVideoAvailable());
    TapWithoutAFrame(button);
    EXPECT_THAT(VisibleText(WaitFor("AlertDialog")), testing::HasSubstr(Loc::alize("rv_not_available_body")));
    EXPECT_FALSE(IsShowing("ConfirmDialog")) << "no video's stand-in opened";
    TapOn("AlertDialog/okButton");
    RunFor(1s);
    EXPECT_EQ(Status(), PetStatus::Leaving);
    EXPECT_EQ(Gems(), 50);
    EXPECT_TRUE(IsShowing("keepForGemsButton"));
}

// The video has been watched once the pet is kept: a crash a moment later finds it kept, not leaving again.
// A hatching and a gift are kept before they are reported: a crash a moment after either neither has it done, paid
// and reported again nor loses it.
TEST_F(PetJourney, AHatchingAndAGiftAMomentBeforeACrashAreKeptAndReportedOnce) {
    GivePlayer(fmt::format(R"({{"flags": {{"{}": 1}}}})", PetTutorialFlag));
    std::vector<std::string> reports;
    const auto heard = [&](std::string_view report) {
        std::ranges::move(_reports.Take(), std::back_inserter(reports));
        return std::ranges::count(reports, report);
    };
    EnterLobby();
    SkipFirstTimeMatches();
    Run(PetDevActionCommand::Create({.Action = "timer"}));
    ShowHomeAgain();
    SaveASecondAgo();
    TapOn("introNextButton");
    WaitFor("nameCard");
    TapOn("setPetNameButton");
    ASSERT_TRUE(RunUntil([&] { return heard("pet_hatch") > 0; }));
    KillAMillisecondLater();

    EnterLobby();
    EXPECT_EQ(Pet().status(), PetStatus::Hungry);
    EXPECT_FALSE(IsShowing("introCard"));
    EXPECT_EQ(heard("pet_hatch"), 1);

    Run(PetDevActionCommand::Create({.Action = "set_flying"}));
    Run(PetDevActionCommand::Create({.Action = "timer"}));
    ShowHomeAgain();
    RunFor(4s);
    SaveASecondAgo();
    TapOn("tapToOpenText");
    WaitFor("rewardNextButton");
    const int gems = Gems();
    const int bond = Pet().bond_level();
    ASSERT_EQ(heard("pet_collect_reward"), 1);
    KillAMillisecondLater();

    EnterLobby();
    RunFor(4s);
    EXPECT_FALSE(IsShowing("tapToOpenText"));
    EXPECT_EQ(Gems(), gems);
    EXPECT_EQ(Pet().bond_level(), bond);
    EXPECT_EQ(heard("pet_collect_reward"), 1);
}

// A feeding, a pet kept for gems and a pet let go are each saved as they are reported: a crash a moment after any of
// them neither has the pet wait to be fed, kept or let go again, and reported a second time, nor gives the gems back.
TEST_F(PetJourney, AFeedingAKeepingAndALettingGoAMomentBeforeACrashAreKeptAndReportedOnce) {
    EnterLobby();
    HatchedPet(/*food=*/3, /*score=*/0);
    GivePlayer(R"({"wallet": {"92653": 25}})");
    Relaunch();
    ShowHomeAgain();
    TapAndCrashAMomentLater("tapToFeedText", PetStatus::Flying, "pet_feed");
    EXPECT_EQ(Pet().food_amount(), 0);

    Run(PetDevActionCommand::Create({.Action = "set_leaving"}));
    ShowHomeAgain();
    const int gems = Gems();
    TapAndCrashAMomentLater("keepForGemsButton", PetStatus::Hungry, "pet_leaving feed gems");
    EXPECT_LT(Gems(), gems) << "the gems stay paid";

    Run(PetDevActionCommand::Create({.Action = "set_leaving"}));
    ShowHomeAgain();
    TapAndCrashAMomentLater("letGoButton", PetStatus::Egg, "pet_leaving left");
    EXPECT_THAT(_reports.Take(), testing::IsEmpty());
}

TEST_F(PetJourney, APetKeptByVideoOutlivesACrashAMomentAfterIt) {
    EnterLobby();
    HatchedPet(0, 0);
    Relaunch();
    RunFor(16s);
    Run(PetDevActionCommand::Create({.Action = "set_leaving"}));
    ShowHomeAgain();
    WaitFor("keepForRvButton");
    TapOn("keepForRvButton");
    SaveASecondAgo();
    TapOn("ConfirmDialog/confirmButton");
    ASSERT_TRUE(RunUntil([] { return Pet().status() == PetStatus::Hungry; }));
    KillAMillisecondLater();

    Start();
    EXPECT_EQ(Pet().status(), PetStatus::Hungry);
    EXPECT_EQ(Status(), PetStatus::Hungry);
}

TEST_F(PetJourney, RenamingTakesATrimmedNameEvenAnEmptyOne) {
    EnterLobby();
    HatchedPet(0, 0);
    ShowHomeAgain();
    const std::string before = Pet().name();
    _reports.Take();

    TapOn("editPetNameButton");
    WaitFor("nameCard");
    Rename("   ");
    EXPECT_FALSE(IsShowing("nameCard")) << "no other check is made";
    EXPECT_EQ(Pet().name(), "");
    EXPECT_THAT(_reports.Take(), ElementsAre("pet_name edit")) << "renamed from " << before;

    TapOn("editPetNameButton");
    WaitFor("petNameInputField").GetComponent<TextInput>()->SetText("Pip");
    TapTheUnderlay();
    EXPECT_FALSE(IsShowing("nameCard")) << "the underlay closes the editor without saving";
    EXPECT_EQ(Pet().name(), "");

    TapOn("editPetNameButton");
    Rename(" Nova  ");
    EXPECT_FALSE(IsShowing("nameCard"));
    EXPECT_EQ(Pet().name(), "Nova");
    EXPECT_NE(VisibleText().find("Nova"), std::string::npos);

    TapOn("editPetNameButton");
    TapOn("setPetNameButton");
    RunFor(0.3s);
    EXPECT_EQ(Pet().name(), "Nova");
    EXPECT_THAT(_reports.Take(), ElementsAre("pet_name edit")) << "the same name again is not reported";
    Relaunch();
    EXPECT_EQ(Pet().name(), "Nova");
}

// A name is saved before it is reported: a crash a moment after the rename neither gives the pet its old name back
// nor has the new one given and reported again.
TEST_F(PetJourney, ANameGivenAMomentBeforeACrashIsKeptAndReportedOnce) {
    EnterLobby();
    HatchedPet(0, 0);
    ShowHomeAgain();
    _reports.Take();
    TapOn("editPetNameButton");
    SaveASecondAgo();
    Rename("Nova");
    ASSERT_THAT(_reports.Take(), ElementsAre("pet_name edit"));
    KillAMillisecondLater();

    EnterLobby();
    EXPECT_EQ(Pet().name(), "Nova");
    TapOn("editPetNameButton");
    Rename("Nova");
    EXPECT_THAT(_reports.Take(), ElementsAre()) << "the name that the pet kept is not reported again";
}

TEST_F(PetJourney, AMatchEndShowsBothBondsOfAHatchedPetAwayFromLocalMatches) {
    EnterLobby();
    SkipFirstTimeMatches();
    const std::string id = StartBotDuel();
    const auto rewards = FinishDuel(id);
    auto& overlay = AddOverlay<MatchEndOverlay>("UI/MatchEnd/MatchEndOverlay");
    const MatchPtr online = Duel(id);
    ASSERT_FALSE(online->IsLocalMatch());
    overlay.Display(online, rewards);
    RunFor(1s);
    EXPECT_FALSE(IsShowing("me/petBond")) << "an egg has no bond to show";

    HatchedPet(0, 0);
    Record().mutable_pet_state()->set_bond_level(4);
    const auto onTheDevice = std::make_shared<Match>(*Duel(id));
    onTheDevice->LocalMatch.emplace();
    overlay.Hide();
    overlay.Display(onTheDevice, std::nullopt);
    RunFor(1s);
    EXPECT_FALSE(IsShowing("me/petBond")) << "nor does a match on the device";

    overlay.Hide();
    overlay.Display(online, std::nullopt);
    RunFor(1s);
    ASSERT_TRUE(IsShowing("me/petBond"));
    ASSERT_TRUE(IsShowing("them/petBond"));
    const auto text = [](std::string_view path) { return Find(path)->GetComponent<TextLabel>()->Text(); };
    EXPECT_EQ(text("me/petBondLabel"), "4");
    EXPECT_EQ(text("them/petBondLabel"), std::to_string(std::max<int64_t>(1, 4 + online->OpponentId() % 7 - 3)));
}

} // namespace
} // namespace glimmer::test
