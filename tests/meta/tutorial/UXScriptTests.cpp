/*
 * Checks the scripted lessons that lead a player through the interface, together with the feature
 * announcements and the reward dialog that go with them. The script tests write a script as JSON
 * into the content, let the manager look for it or begin it directly, and raise view events to
 * move it from step to step. What they check is what the player would meet: visible text, which
 * element takes a tap, where lifted elements sit, and whether the script counts as complete. The
 * announcement tests work on saved state instead, so the same feature is not announced twice, even
 * across a restart.
 */
#include "app/Registry.h"
#include "base/ServiceLocator.h"
#include "commands/account/FlagCommands.h"
#include "common/Containers.h"
#include "common/Json.h"
#include "common/ProtoJson.h"
#include "content/KnownETs.h"
#include "engine/ui/StateSwitch.h"
#include "events/ViewEventBus.h"
#include "meta/tutorial/FtueUnlockingFeaturesManager.h"
#include "meta/tutorial/UXScriptManager.h"
#include "meta/tutorial/ViewEventCriteria.h"
#include "meta/tutorial/ViewRequirementsManager.h"
#include "simulation/Enqueue.h"
#include "support/game/Achievements.h"
#include "support/game/Rewards.h"
#include "support/game/TestContent.h"
#include "support/game/TestSimulation.h"
#include "support/game/Tutorial.h"
#include "support/game/UITest.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/framework/SceneBindings.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UXHighlightableElement.h"
#include "ui/matchend/MatchEndOffers.h"
#include "ui/tutorial/FtueDialogs.h"
#include "ui/tutorial/TutorialOverlay.h"

namespace glimmer::test {
namespace {

// Must name the same context as the JSON default in AddScript, or RunSteps would find no script to
// start.
constexpr auto Context = game::PlayerTurnStartContext;

constexpr auto Always = R"([{"requirementType": "TrueRequirement"}])";
// A bare member without outer braces, meant to be pasted into a step. The step then lasts until
// ShowHome raises the event.
constexpr auto UntilHome = R"("viewEvent": {"events": [{"eventName": "HomeTabShown"}]})";

bool Says(std::string_view words) {
    return VisibleText().find(words) != std::string::npos;
}

class UXScriptTest : public UITest {
protected:
    UXScriptTest() {
        ServiceLocator::ViewRequirements.Emplace();
        ServiceLocator::FtueUnlockingFeaturesManager.Emplace();
        ServiceLocator::UXScripts.Emplace();
    }

    static UXScriptManager& Scripts() { return *ServiceLocator::UXScripts; }
    static SceneBindings::FTUEUIBindings& Layer() { return SceneBindings::Instance->UI.FTUE; }
    static void ShowHome() { ServiceLocator::ViewEvents->Raise(game::HomeTabShownViewEvent()); }
    // Asks about "e_lesson" alone, so a test that uses this has to give its script that name.
    static bool IsComplete() { return Player().IsUXScriptComplete(Etid("e_lesson")); }

    /// Adds a script of the test's context, with these members on top.
    static void AddScript(const std::string& name, const std::string& members) {
        Json component = {{"seriesId", "main"}, {"contexts", {{{"context", "PlayerTurnStartContext"}}}}};
        // A member given by the test replaces the default of the same name as a whole. A test that
        // passes its own "contexts" therefore has to name the context again, even if it only wants
        // to add a modifier.
        component.update(Json::parse("{" + members + "}"));
        UseContent({Json{{"entityTemplateId", name}, {"tags", {"UXScript"}}, {"components", {{"uxscript", component}}}}
                        .dump()});
        // The fixture built the manager before this content existed, so Init runs again after each
        // script that is added.
        Scripts().Init();
    }

    // Each string is the inside of one action object. The format supplies the first and last brace
    // and the join supplies those in between, so the steps A and B become [{A}, {B}]. A failed
    // ASSERT here leaves only this helper, and the calling test goes on.
    static void RunSteps(const std::vector<std::string>& steps,
                         const std::string& members = R"("forceToHome": false)") {
        AddScript("e_lesson",
                  fmt::format(R"({}, "states": [{{"actions": [{{{}}}]}}])", members, fmt::join(steps, "}, {")));
        ASSERT_TRUE(Scripts().LookForAndStartScripts(Context));
    }

    static std::string Say(std::string_view key, std::string_view more = R"("overlayType": "Center")") {
        // The key picks the words from the "FTUE" sheet, and the further members go into the
        // overlay next to them. Passing them replaces the default "Center" type, so a caller that
        // still wants a type has to give it.
        return fmt::format(R"("tutorialOverlay": {{"bodyText": {{"sheet": "FTUE", "key": "{}"}}, {}}}, {})", key, more,
                           UntilHome);
    }

    /// Buttons side by side, of which the last goes by the key "ExtraLetterButton".
    static GameObject& ShowButtons() {
        Prefab::Load("UI/Game/TurnButtons").Instantiate(ServiceLocator::UI->SceneCanvas());
        const auto all = Scene::Root().GetComponentsInChildren<StateSwitch>();
        for (const auto& [name, state] : {std::pair{"extraLetterSwitch", "activate"}, {"swapSwitch", "free"}}) {
            (*std::ranges::find(all, name, [](const auto& found) {
                return found->Name();
            }))->SetState(std::string_view(state));
        }
        RunFrames();
        return WaitFor("extraLetterButton");
    }

    std::vector<std::string> ReportedSteps() {
        std::vector<std::string> tags;
        // The steps' statsTag values arrive as the class of these stats, in the order reported.
        // Stats without a class are left out.
        for (const StatsProperties& stat : _stats.Of(StatsAction::ftue_complete)) {
            if (stat.contains(StatsProp::clazz)) {
                tags.push_back(GetAnalyticsValueString(stat.at(StatsProp::clazz)));
            }
        }
        return tags;
    }
};

// Each of the first three scripts fails for one reason: a series that differs only in case, a
// closed requirement, a closed view requirement. The fourth is right but asks for the modifier 3,
// so a search without a modifier starts nothing.
TEST_F(UXScriptTest, StartsOnlyWhenItsSeriesContextAndBothGatesAllow) {
    const std::string never = R"({"unlock": [{"requirementType": "Unachieveable"}]})";
    AddScript("e_other_series", R"("seriesId": "Main")");
    AddScript("e_locked", R"("requirements": )" + never);
    AddScript("e_hidden", R"("viewRequirements": )" + never);
    AddScript("e_lesson", R"("contexts": [{"context": "PlayerTurnStartContext", "contextModifierInt": 3}])");

    EXPECT_FALSE(Scripts().LookForAndStartScripts(Context));
    // Asking for an upcoming script must not start it, which is why the script is still incomplete
    // on the next line.
    EXPECT_TRUE(Scripts().HasUpcomingScript(Context, {.Int = 3}));
    EXPECT_FALSE(IsComplete());

    EXPECT_TRUE(Scripts().LookForAndStartScripts(Context, {.Int = 3}));
    EXPECT_TRUE(IsComplete()) << "it has no steps";
    EXPECT_FALSE(Scripts().IsScriptActive() || Scripts().ActiveDriver());
    // The same search that succeeded a moment ago now finds nothing, because a completed script
    // does not start again.
    EXPECT_FALSE(Scripts().LookForAndStartScripts(Context, {.Int = 3}));
}

TEST_F(UXScriptTest, WalksTheStepsThatAreNotSkippedAndSavesNothingMeanwhile) {
    // The expected tags show which parts are walked. The skipped state, the state nested in
    // another and the skipped step report nothing. The step "at once" has no view event and ends
    // by itself, while "first" and "second" each wait for the home tab.
    AddScript("e_lesson", fmt::format(R"("suspendPersistence": true, "onCompleteFlags": ["taught"], "states": [
        {{"requirements": {{"skip": {0}}}, "actions": [{{"hold": {{}}, "statsTag": "skipped state"}}]}},
        {{"states": [{{"actions": [{{"hold": {{}}, "statsTag": "nested"}}]}}]}},
        {{"actions": [{{"hold": {{}}, "statsTag": "at once"}},
                     {{"hold": {{}}, "statsTag": "skipped step", "requirements": {{"skip": {0}}}}},
                     {{"hold": {{}}, "statsTag": "first", {1}}},
                     {{"hold": {{}}, "statsTag": "second", {1}}}]}}])",
                                      Always, UntilHome));
    AddScript("e_next", R"("forceToHome": false)");
    Scripts().BeginUXScript(Template("e_lesson"));
    EXPECT_FALSE(ServiceLocator::SimulationManager->PersistenceEnabled());
    // "e_next" would be free to start, but not while another script is running.
    EXPECT_FALSE(Scripts().LookForAndStartScripts(Context));

    ShowHome();
    // "second" has begun by now but is missing from the list, since a step is reported when it
    // ends.
    EXPECT_EQ(ReportedSteps(), (std::vector<std::string>{"at once", "first"})) << "one event ends one step";
    ShowHome();
    EXPECT_EQ(ReportedSteps().back(), "second");
    EXPECT_TRUE(IsComplete());
    EXPECT_EQ(Player().GetFlag("taught"), 1);
    EXPECT_TRUE(ServiceLocator::SimulationManager->PersistenceEnabled());
}

TEST_F(UXScriptTest, AStepThatCannotStartIsPassedOver) {
    // The step has an underlay and an ending event but no kind such as "hold" or
    // "tutorialOverlay". It is passed over without the home tab being shown, and both the underlay
    // and the suspended saving have to be undone on that path too.
    RunSteps({fmt::format(R"("showUnderlay": true, {})", UntilHome)}, R"("suspendPersistence": true)");
    RunFor(1s);
    EXPECT_TRUE(TookError("failed to start"));
    EXPECT_TRUE(IsComplete());
    EXPECT_FALSE(Layer().ClickCatch->ActiveSelf());
    EXPECT_TRUE(ServiceLocator::SimulationManager->PersistenceEnabled());
}

TEST_F(UXScriptTest, ADelayedStepNeverBeginsOnAnEndedScript) {
    RunSteps({R"("delayMs": 1, "showUnderlay": true, )" + Say("solo_last")});
    // Ends the script while the step's delay is pending. The second that follows goes far past
    // that delay, so a leftover timer would put the overlay or the underlay on screen.
    Scripts().ForceCompleteCurrentScript();
    RunFor(1s);
    EXPECT_TRUE(IsComplete());
    EXPECT_FALSE(IsShowing("TutorialOverlay") || Layer().ClickCatch->ActiveSelf());
}

TEST_F(UXScriptTest, TheCompletionCommandDoesNotAdvanceAForcedScript) {
    // Completing a script enqueues a command, which is the very event this first step waits for.
    // If the script still listened while it was being ended, the step would report "left" and the
    // overlay of the second step would open.
    RunSteps({R"("hold": {}, "statsTag": "left", "viewEvent": {"events": [{"eventName": "CommandEnqueued"}]})",
              Say("solo_last")});
    Scripts().ForceCompleteCurrentScript();
    EXPECT_TRUE(ReportedSteps().empty());
    EXPECT_FALSE(IsShowing("TutorialOverlay"));
}

TEST_F(UXScriptTest, KindsAnnounceThemselvesEvenWithNothingToActOn) {
    std::vector<std::string> steps;
    for (const auto& [kind, event] : {std::pair{"lockCarousel", "CarouselLocked"},
                                      {"forceJokerSelection", "JokerSelectionLocked"},
                                      {"lockJokerLetter", "JokerLetterLocked"},
                                      {"openAlbumEventHelpDialog", "AlbumEventHelpDialogOpened"},
                                      {"toggleTutorialVariantElements", "TutorialVariantElementsToggled"},
                                      {"tutorialOverlay", "TutorialOverlayShown"}}) {
        // Each step has an empty body and ends only on the event of its own kind. One kind that
        // stayed silent would hold up the script for good.
        steps.push_back(fmt::format(R"("{}": {{}}, "viewEvent": {{"events": [{{"eventName": "{}"}}]}})", kind, event));
    }
    RunSteps(steps);
    RunFor(1.4s);
    // The whole chain takes between 1.4 and 1.8 seconds, so the announcements do not all come at
    // once.
    EXPECT_FALSE(IsComplete());
    RunFor(0.4s);
    EXPECT_TRUE(IsComplete());
}

// Steps that open a dialog go on at once, and a reward that a step shows is paid only once its dialog closes.
TEST_F(UXScriptTest, StepsOpenTheDialogsTheyName) {
    const int welcome = Etid("e_single_time_reward_welcome");
    // The amount is read from the content, so the test still holds if the gift is changed there.
    const int gift = Template("e_single_time_reward_welcome").components().single_time_grant().grants(0).grant_amount();
    const int gems = Player().GetResourceValue(KnownETs::Coins, Now());
    RunSteps({R"("showBonusTilesIntro": {})", fmt::format(R"("singleTimeReward": {{"entityTemplateId": {}}})", welcome),
              R"("showDailyChallengeIntro": {})"});
    EXPECT_TRUE(IsComplete());

    // The script is over, but its dialogs are still open and come up in reverse: the daily
    // challenge opened last and is closed first, then the gift, then the bonus tiles of the first
    // step.
    EXPECT_TRUE(Says("Daily Challenge"));
    TapOn("FeatureUnlockedDialog/okButton");
    WaitFor("SingleTimeGrantDialog");
    EXPECT_EQ(Player().GetResourceValue(KnownETs::Coins, Now()), gems);
    RunFor(1s);
    const Vector2 collect = WaitFor("SingleTimeGrantDialog/collectButton").WorldRect().Center();
    TapAt(collect); // The first tap ends the dialog's show.
    TapAt(collect);
    EXPECT_TRUE(RunUntil([] { return IsShowing("BonusTilesHelpDialog"); }));
    EXPECT_EQ(Player().GetResourceValue(KnownETs::Coins, Now()), gems + gift);
    TapOn("BonusTilesHelpDialog/okButton");
    EXPECT_TRUE(RunUntil([] { return !ServiceLocator::UI->IsDialogOpen(); }));
}

TEST_F(UXScriptTest, AKeptOverlayStaysUntilTheNextOverlayStep) {
    // The middle step has no overlay of its own, so the first step's words remain. The third step
    // brings an overlay, and that is what takes the kept one away.
    RunSteps({Say("solo_last", R"("keepInNextTutorialStep": true)"), fmt::format(R"("hold": {{}}, {})", UntilHome),
              Say("turn_timer")});
    ShowHome();
    EXPECT_TRUE(Says("One row to go"));
    ShowHome();
    EXPECT_FALSE(Says("One row to go"));
    EXPECT_TRUE(Says("timed"));
    ShowHome();
    EXPECT_FALSE(IsShowing("TutorialOverlay"));
}

TEST(ViewEventCriteriaTest, MatchesByKindAndValue) {
    // Words, buttons and screens match whatever the case, so "Go" accepts "gO", while a command
    // name has to match exactly. The event name is exact as well. For a staged word either
    // criterion is enough: "b" fails "a" but passes the second one, "B". A rolled board ignores
    // its criteria.
    const struct {
        const char* Entry;
        const char* Event;
        bool Matches;
    } cases[] = {
        {R"("eventName": "WordSubmitted", "eventCriteria": "CAT")", R"("wordSubmitted": {"wordSubmitted": "cat"})",
         true},
        {R"("eventName": "WordSubmitted", "eventCriteria": "CAT")", R"("wordSubmitted": {"wordSubmitted": "cot"})",
         false},
        {R"("eventName": "wordSubmitted")", R"("wordSubmitted": {})", false},
        {R"("eventName": "ButtonClicked", "eventCriteria": "Go")", R"("buttonClicked": {"buttonId": "gO"})", true},
        {R"("eventName": "PopupOpened", "eventCriteria": "A")", R"("popupOpened": {"popupName": "B"})", false},
        {R"("eventName": "ScreenShown", "eventCriteria": "lobby")", R"("screenShown": {"screenId": "Lobby"})", true},
        {R"("eventName": "CommandEnqueued", "eventCriteria": "setflag")",
         R"("commandEnqueued": {"commandName": "SetFlag"})", false},
        {R"("eventName": "StagedWord", "eventCriteria": "a", "eventSubCriteria": "B")",
         R"("stagedWord": {"wordStaged": "b"})", true},
        {R"("eventName": "StagedWord", "eventCriteria": "a")", R"("stagedWord": {})", false},
        {R"("eventName": "RollComplete", "eventCriteria": "ignored")", R"("rollComplete": {})", true},
    };
    for (const auto& [entry, event, matches] : cases) {
        const ViewEventCriteria criteria(
            ParseProtoJson<game::UXScriptViewEventCriteria>(fmt::format(R"({{"events": [{{{}}}]}})", entry)));
        // The entry is printed on failure, as the loop gives no other hint of which row went
        // wrong.
        EXPECT_EQ(criteria.Match(ParseProtoJson<game::ViewEvent>(fmt::format("{{{}}}", event))), matches) << entry;
    }
}

TEST_F(UXScriptTest, OnlyTheHighlightedElementTakesTapsAndNothingMoves) {
    RunSteps(
        {R"("showUnderlay": true, "underlayTransparency": 0.25, "highlightElements": [{"name": "ExtraLetterButton"}], )" +
         Say("solo_stuck", R"("overlayType": "Center")")});
    RunFor(1s);
    // The underlay's alpha is one minus its transparency: 1 - 0.25 = 0.75. It shows even though
    // the element to highlight does not exist yet.
    EXPECT_FLOAT_EQ(Layer().ClickCatch->Alpha(), 0.75f);
    EXPECT_EQ(Scripts().HighlightedKey(), std::nullopt);

    GameObject& extra = ShowButtons();
    GameObject& swap = WaitFor("swapButton");
    RunFor(1s);
    const Vector2 lifted = extra.WorldPosition();
    const Vector2 beside = swap.WorldPosition();
    // This is the highlight key, which differs in case from the object's own name,
    // "extraLetterButton". The key turns up once the button is on screen.
    EXPECT_EQ(Scripts().HighlightedKey(), "ExtraLetterButton") << "it came late";
    EXPECT_TRUE(CanTouch(extra));
    EXPECT_FALSE(CanTouch(swap));

    ShowHome();
    RunFor(1s);
    EXPECT_TRUE(extra.IsChildOf(ServiceLocator::UI->SceneCanvas()));
    EXPECT_TRUE(CanTouch(swap));
    // The first position was taken while the button was lifted, this one after it went back to the
    // canvas. Lifting must not shift it by a visible amount, and its neighbour must not move at
    // all.
    EXPECT_LT((extra.WorldPosition() - lifted).Magnitude(), 1);
    EXPECT_EQ(swap.WorldPosition(), beside);
}

// Every element of a key is lifted, or only lit where it asks to stay, and each is put back as it was.
TEST_F(UXScriptTest, AStepLiftsEveryElementOfItsKeyAndPutsEachBackAsItWas) {
    // Two elements share one key, which the second permits with dupeIsError. The first is moved to
    // the highlight stage and turns on its badge, while cloneElement: false keeps the second where
    // it is.
    GameObject& root = ShowLayout(R"(Item {
        width: 1000; height: 1000
        Row {
            objectName: "row"
            Rectangle { objectName: "moves"; width: 100; height: 100
                        Highlightable { key: "Pair"; toggledObjects: [badge] } }
            Rectangle { objectName: "stays"; width: 100; height: 100
                        Highlightable { key: "Pair"; dupeIsError: false; cloneElement: false } }
        }
        Rectangle { id: badge; objectName: "badge"; visible: false; width: 10; height: 10 }
    })");
    RunFrames();
    GameObject& row = WaitFor("row");
    GameObject& moves = *Find("moves");
    GameObject& stays = *Find("stays");
    // The hidden badge is reached as the root's last child. The name check below catches a layout
    // in which another item has been added after it.
    const GameObject& badge = *root.Children().back();
    ASSERT_EQ(badge.Name(), "badge");
    RunSteps({fmt::format(R"("hold": {{}}, "highlightElements": [{{"name": "Pair"}}], {})", UntilHome)});
    RunFrames();
    EXPECT_TRUE(moves.IsChildOf(*Layer().HighlightStage));
    EXPECT_TRUE(stays.IsChildOf(row)) << "it is lit where it is";
    EXPECT_TRUE(badge.ActiveSelf());
    const auto names = [&row] {
        std::vector<std::string> found;
        for (const Ref<GameObject>& child : row.Children()) {
            found.push_back(child->Name());
        }
        return found;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"moves-StandIn", "stays"}))
        << "it holds the place of the one that moved";

    ShowHome();
    RunFrames();
    EXPECT_TRUE(IsComplete());
    EXPECT_TRUE(moves.IsChildOf(row));
    EXPECT_EQ(names(), (std::vector<std::string>{"moves", "stays"}));
    EXPECT_FALSE(badge.ActiveSelf());
}

// A help that the player opens from a lifted element, such as a bonus square of the board, is theirs to close.
TEST_F(UXScriptTest, AStepStandsBackForADialogOpenedOverItUntilItCloses) {
    GameObject& extra = ShowButtons();
    RunSteps(
        {R"("showUnderlay": true, "underlayTransparency": 0.25, "highlightElements": [{"name": "ExtraLetterButton"}], )" +
         Say("solo_stuck")});
    RunFor(1s);
    ASSERT_EQ(Scripts().HighlightedKey(), "ExtraLetterButton");

    // The dialog's task is not awaited, because it would not finish until the player closes the
    // dialog, and the test has to look at the screen before that.
    WrapErrors(AlertDialog::Display("Help", "A square doubles a letter"));
    RunFor(1s);
    EXPECT_FALSE(Layer().ClickCatch->ActiveSelf());
    EXPECT_EQ(Scripts().HighlightedKey(), std::nullopt);
    EXPECT_TRUE(extra.IsChildOf(ServiceLocator::UI->SceneCanvas())) << "back in its place, under the dialog";
    TapOn("AlertDialog/okButton");
    RunFor(1s);
    // The same step is set up again with its underlay and highlight. Closing the dialog does not
    // count as its ending event, so it still needs the home tab.
    EXPECT_FLOAT_EQ(Layer().ClickCatch->Alpha(), 0.75f);
    EXPECT_EQ(Scripts().HighlightedKey(), "ExtraLetterButton");
    ShowHome();
    EXPECT_TRUE(IsComplete());
}

TEST_F(UXScriptTest, TheMatchEndsLessonWaitsForTheAchievementsToBeReadyAndUnlocked) {
    Registry::InstallFeatures();
    AddScript("e_lesson", fmt::format(R"("contexts": [{{"context": "MatchEndContextAchievements"}}],
        "states": [{{"actions": [{{"hold": {{}}, {}}}]}}])",
                                      UntilHome));
    // Calls the registered lessons in their order, standing in for a match end that has reached
    // its buttons. It is called three times with one condition changed in between: not ready,
    // ready but locked, ready and unlocked.
    const auto reachButtons = [] {
        for (const std::function<void()>* lessons : MatchEndLessons.InOrder()) {
            (*lessons)();
        }
    };
    reachButtons();
    EXPECT_FALSE(Scripts().IsScriptActive()) << "the achievements are not ready";
    ReadyAchievements();
    TestContent::Apply(Player().Templates(), {FeatureGate("e_feature_achievements", false)});
    reachButtons();
    EXPECT_FALSE(Scripts().IsScriptActive()) << "the achievements are locked";
    TestContent::Apply(Player().Templates(), {FeatureGate("e_feature_achievements", true)});
    reachButtons();
    EXPECT_TRUE(Scripts().IsScriptActive());
}

TEST_F(UXScriptTest, TheSpotlightFramesTheElementAndContinueClicksIt) {
    GameObject& extra = ShowButtons();
    RunFrames();
    // Taken before the script starts, so the spotlight is compared with the place the button has
    // by itself.
    const Rect frame = extra.WorldRect();
    RunSteps({R"("highlightElements": [{"name": "ExtraLetterButton", "useSpotlight": true, "forwardContinueTap": true}],
        "tutorialOverlay": {"bodyText": {"sheet": "FTUE", "key": "solo_stuck"}, "showContinueButton": true},
        "viewEvent": {"events": [{"eventName": "ButtonClicked", "eventCriteria": "ExtraLetterButton"}]})"});
    RunFor(1s);
    EXPECT_LT((Layer().SpotlightRect->WorldRect().Min - frame.Min).Magnitude(), 1);
    EXPECT_LT((Layer().SpotlightRect->Size() - frame.Size).Magnitude(), 1);

    // The step ends only on a click of "ExtraLetterButton", yet the tap lands on the overlay's own
    // button. The script can complete only if that tap is passed on to the highlighted element.
    TapOn("TutorialOverlay/continueButton");
    EXPECT_TRUE(IsComplete());
    EXPECT_FALSE(Layer().SpotlightStage->ActiveSelf());
}

// An overlay's words show in the layout of its type alone, and a step without words shows none; a gesture that goes
// into an element still to come finds it once the element is there.
TEST_F(UXScriptTest, AnOverlayTakesTheLayoutOfItsTypeAndItsGestureWaitsForItsTarget) {
    const auto layoutsShown = [] {
        std::vector<std::string> names;
        // Visits active objects only, so layouts that exist but are switched off do not count as
        // shown.
        ForEachActive(Scene::Root(), [&](const GameObject& object) {
            if (const Ref<TutorialTextLayout> layout = object.GetComponent<TutorialTextLayout>()) {
                names.push_back(layout->LayoutName());
            }
        });
        return names;
    };
    RunSteps({Say("solo_last", R"("overlayType": "TopCenter")"),
              fmt::format(R"("tutorialOverlay": {{"overlayType": "TopCenter", "gestureType": "tap",
                  "reparentGesture": true, "gestureTarget": {{"name": "Chest"}}}}, {})",
                          UntilHome)});
    RunFor(1s);
    EXPECT_THAT(layoutsShown(), testing::ElementsAre("TopCenter"));
    ShowHome();
    RunFor(2s);
    EXPECT_THAT(layoutsShown(), testing::IsEmpty());
    // The second step asks for a gesture inside "Chest", which is not there yet. Two seconds later
    // there must still be no gesture anywhere, not even in a default place.
    EXPECT_TRUE(FindAll("TutorialGesture").empty());

    GameObject& chest = ShowLayout(R"(Item { width: 200; height: 200; Highlightable { key: "Chest" } })");
    RunFrames(2);
    // The search starts at the chest, so it also proves that the gesture was put inside its target
    // and not merely drawn over it.
    const auto placed = chest.GetComponentsInChildren<TutorialGesture>();
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed.front()->GestureName(), "tap");
    EXPECT_TRUE(placed.front()->ActiveInHierarchy());
}

TEST_F(UXScriptTest, ViewRequirementsCountAnUnknownTypeAsZero) {
    const auto flag =
        ParseProtoJson<game::Requirement>(R"({"requirementType": "FlagRequirement", "checkSubject": "set"})");
    // The flag is set to 1 so that a zero cannot come from the flag itself. View requirements do
    // not know this type, so they log an error and count it as zero, and the check still passes.
    Run(SetFlagCommand::Create({.FlagName = "set", .FlagValue = 1}));
    EXPECT_TRUE(ServiceLocator::ViewRequirements->CheckRequirement(flag));
    EXPECT_TRUE(TookError("Unknown requirement type FlagRequirement"));
}

TEST_F(UXScriptTest, EachUnlockedFeatureIsAnnouncedOnceByItsFirstVisiblePrompt) {
    SkipTutorial(Player());
    const std::string dialog = R"("dialogAsset": {"path": "UI/DailyChallenge/DailyChallengeNewFeatureDialog"})";
    const std::string never = R"([{"requirementType": "Unachieveable"}])";
    const auto add = [](std::string_view name, const std::string& prompts, std::string_view unlock = "[]") {
        // The prompts go between one pair of braces, so a string with "}, {" in it makes two
        // prompts.
        UseContent({fmt::format(R"({{"entityTemplateId": "{}", "tags": ["Feature"], "components": {{"feature":
            {{"requirements": {{"unlock": {}}}, "featureUnlockedPrompts": [{{{}}}]}}}}}})",
                                name, unlock, prompts)});
    };
    add("e_a_locked", dialog, never);
    // The first prompt is empty but visible, so it is the one chosen, and the dialog behind it
    // does not show. In "e_d_due" the first prompt is not visible, and the dialog in second place
    // does get its turn.
    add("e_b_silent", "}, {" + dialog);
    add("e_c_retired", fmt::format(R"("requirements": {{"skip": {}}}, {})", Always, dialog));
    add("e_d_due", fmt::format(R"("requirements": {{"visible": {}}}}}, {{{})", never, dialog));
    add("e_e_due", dialog);
    FtueUnlockingFeaturesManager& features = *ServiceLocator::FtueUnlockingFeaturesManager;
    const auto seen = [&](std::string_view name) {
        return features.GetState().new_dialog_seen_count_by_feature_etid().contains(Etid(name));
    };

    // Just two features have a dialog to show, "e_d_due" and "e_e_due", so a third attempt after
    // the loop finds nothing.
    for (int due = 0; due < 2; ++due) {
        EXPECT_TRUE(features.TryShowFeatureUnlockedDialog());
        EXPECT_FALSE(features.TryShowFeatureUnlockedDialog()) << "a dialog is open";
        EXPECT_EQ(VisibleText(WaitFor("FeatureUnlockedDialog/okButton")), "Got it!\n") << "it leads nowhere";
        TapOn("FeatureUnlockedDialog/okButton");
    }
    EXPECT_FALSE(features.TryShowFeatureUnlockedDialog());
    // The skipped feature counts as seen although no dialog appeared for it. The locked one and
    // the silent one are not marked.
    EXPECT_TRUE(seen("e_c_retired") && seen("e_d_due") && seen("e_e_due"));
    EXPECT_FALSE(seen("e_a_locked") || seen("e_b_silent"));
}

TEST_F(UXScriptTest, AnUnlockIsLoggedOnceAndWipingTheRecordAnnouncesTheFeatureAgain) {
    SkipTutorial(Player());
    UseContent({R"({"entityTemplateId": "e_feature", "tags": ["Feature"], "components": {"feature":
        {"featureUnlockedPrompts": [{"dialogAsset": {"path": "UI/DailyChallenge/DailyChallengeNewFeatureDialog"}}]}}})"});
    FtueUnlockingFeaturesManager& features = *ServiceLocator::FtueUnlockingFeaturesManager;
    Object owner;
    int logs = 0;
    ServiceLocator::ViewEvents->Subscribe<game::CommandEnqueuedViewEvent>(
        &owner,
        [&logs](const game::CommandEnqueuedViewEvent& event) { logs += event.command_name() == "LogFeatureUnlocked"; });

    // The first call enqueues the log command and leaves a mark in the state; the second finds
    // that mark and sends nothing.
    features.LogFeatureUnlockedIfRequired(Etid("e_feature"));
    features.LogFeatureUnlockedIfRequired(Etid("e_feature"));
    RunFrames();
    EXPECT_EQ(logs, 1);
    EXPECT_TRUE(features.GetState().logged_unlocks_by_feature_etid().at(Etid("e_feature")));

    EXPECT_TRUE(features.TryShowFeatureUnlockedDialog());
    WaitFor("FeatureUnlockedDialog/okButton");
    TapOn("FeatureUnlockedDialog/okButton");
    EXPECT_FALSE(features.TryShowFeatureUnlockedDialog());
    // Removes the whole saved state and with it the seen count, so the dialog that was refused a
    // line earlier is due again.
    features.ResetFeatureUnlocks();
    EXPECT_FALSE(Player().Record().has_ftue_unlocking_features_state());
    EXPECT_TRUE(features.TryShowFeatureUnlockedDialog());
}

// A feature is announced once: its dialog counts as seen in the save as it opens, so a crash while it shows does not
// announce it again at the next start.
TEST_F(UXScriptTest, AFeatureAnnouncedAMomentBeforeACrashIsNotAnnouncedAgain) {
    SkipTutorial(Player());
    UseContent({R"({"entityTemplateId": "e_feature", "tags": ["Feature"], "components": {"feature":
        {"featureUnlockedPrompts": [{"dialogAsset": {"path": "UI/DailyChallenge/DailyChallengeNewFeatureDialog"}}]}}})"});
    Run(DummyCommand::Create()); // The first change after the start is written at once,
    Run(DummyCommand::Create());
    Simulation().ForceSave(); // and this one a moment ago, so that time brings no save soon.
    ASSERT_TRUE(ServiceLocator::FtueUnlockingFeaturesManager->TryShowFeatureUnlockedDialog());
    WaitFor("FeatureUnlockedDialog/okButton");

    // Starts the same player again from what the cloud has received. The two earlier writes came
    // before the dialog, so the count survives only if opening the dialog caused a save of its
    // own.
    StartSimulation(PlayerId, _cloud); // The crash: what was not written is gone.
    Activate(GameState::Player.Shared());
    // A missing entry reads as 0, so a lost save shows up as a wrong number here.
    EXPECT_EQ(ValueOr(ServiceLocator::FtueUnlockingFeaturesManager->GetState().new_dialog_seen_count_by_feature_etid(),
                      Etid("e_feature"), 0),
              1);
}

class FtueRewardTest : public UITest {
protected:
    static int Gems() { return Player().GetResourceValue(KnownETs::Coins, Now()); }
    // Taken while the fixture is built, before the test acts, so the checks measure only what the
    // dialog adds.
    const int _gemsBefore = Gems();
};

TEST_F(FtueRewardTest, TheGemsItShowsArePaidOnceWhenTheyLand) {
    const auto marker = GameObject::Create("marker", Scene::Root())->AddComponent<UXHighlightableElement>();
    // The dialog finds the place its gems fly to by this key.
    marker->HighlightKey = "ftue_gem_marker";
    marker->Register();
    const Task<> shown = FtueRewardDialog::Display(4);
    EXPECT_TRUE(Says("You're a natural!"));
    // The dialog says what it pays.
    EXPECT_TRUE(Says("×5"));

    TapOn("FtueRewardDialog/collectButton");
    // Pressing back while the gems are in flight must neither pay early nor pay twice.
    PressBack();
    EXPECT_EQ(Gems(), _gemsBefore);
    Await(shown);
    // The extra time after the dialog has closed lets a late second payment show itself.
    RunFor(2s);
    EXPECT_EQ(Gems(), _gemsBefore + 5);
}

TEST_F(FtueRewardTest, WithoutACounterToFlyToItStillPaysAndCloses) {
    const Task<> shown = FtueRewardDialog::Display(0);
    TapOn("FtueRewardDialog/collectButton");
    Await(shown);
    // No element carries the marker key here. The dialog logs an error that names it, but the
    // player still gets the same 5 gems.
    EXPECT_EQ(Gems(), _gemsBefore + 5);
    EXPECT_TRUE(TookError("ftue_gem_marker"));
}

} // namespace
} // namespace glimmer::test
