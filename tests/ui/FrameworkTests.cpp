/*
 * Runs the UI framework against small layouts made for the tests: dialogs and the loading overlay,
 * screens and scenes, and the canvases with their icons and assets. Each fixture builds on UITest,
 * so the managers are real and time passes only as a test steps it. Many tests keep a Ref to a
 * view and read from it whether the view still exists. The gaps between opening, stepping and
 * checking matter, as some effects are due at once and others only after frames or a fade.
 */
#include "base/AssetManager.h"
#include "base/Environment.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "common/ProtoJson.h"
#include "content/KnownETs.h"
#include "engine/core/Application.h"
#include "engine/core/ScopeGuard.h"
#include "events/ViewEventBus.h"
#include "player/Player.h"
#include "support/game/StatsRecorder.h"
#include "support/game/UITest.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/dialogs/ConfirmDialog.h"
#include "ui/framework/AdBreakLoadingScreen.h"
#include "ui/framework/BaseScene.h"
#include "ui/framework/LoadingScreen.h"
#include "ui/framework/SceneBindings.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/UIReferenceManager.h"
#include "ui/framework/UXHighlightableElement.h"

namespace glimmer::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// A dialog with the least in it. Its parameter makes Show throw, and its default outcome is 7,
// which tells an answer that no one gave from a real one.
class PlainDialog final : public Dialog<bool, int> {
public:
    static Task<int> Display(BaseDialogParams how = {"Test/PlainDialog"}, bool failToShow = false) {
        return Open(std::move(how), failToShow, /*defaultOutcome=*/7);
    }

private:
    void Show() override {
        if (Parameters()) {
            throw std::runtime_error("cannot fill");
        }
    }
};
GLIMMER_SCRIPT(PlainDialog);

class Dialogs : public UITest {
protected:
    Dialogs() { AddAsset("Test/PlainDialog.qml", R"(import Kit; DialogFrame { Script { name: "PlainDialog" } })"); }

    // Does not wait for the answer, and returns whatever is on top afterwards. If the named layer
    // is taken, that is the dialog which was there before.
    static Ref<BaseDialog> OpenOne(int layer = BaseDialogParams::TOP_LAYER, bool systemLayer = false) {
        WrapErrors(PlainDialog::Display(
            {.AssetName = "Test/PlainDialog", .IsSystemDialog = systemLayer, .DialogLayer = layer}));
        return ServiceLocator::UI->TopDialog();
    }
};

TEST_F(Dialogs, StackAboveTheTopmostAndReuseLayersOnlyOnceThoseAboveHaveClosed) {
    const auto first = OpenOne();
    const auto second = OpenOne();
    first->Close();
    const auto third = OpenOne();
    // The first two had layers 0 and 1. Closing the first frees 0, but the second still stands on
    // 1, so the next goes on 2.
    EXPECT_EQ(third->BaseParameters().DialogLayer, 2);
    second->Close();
    // A dialog that is destroyed without being closed has to leave the stack as well.
    third->DestroyImmediate();
    EXPECT_FALSE(ServiceLocator::UI->IsDialogOpen());
    EXPECT_EQ(OpenOne()->BaseParameters().DialogLayer, 0);
}

// A dialog's opening and closing are counted by its asset, its opening is told by its class name at the end of the
// frame, for the lessons that wait for it, and its closing sounds unless its record says not to.
TEST_F(Dialogs, TheirOpeningIsToldAndCountedAndTheirClosingHeard) {
    StatsRecorder stats;
    std::vector<std::string> opened;
    ServiceLocator::ViewEvents->Subscribe<game::PopupOpenedViewEvent>(
        &stats, [&](const game::PopupOpenedViewEvent& popup) { opened.push_back(popup.popup_name()); });
    const auto loud = OpenOne();
    EXPECT_THAT(opened, IsEmpty());
    RunFrames(1);
    EXPECT_THAT(opened, ElementsAre("PlainDialog"));
    loud->Close();
    WrapErrors(PlainDialog::Display({.AssetName = "Test/PlainDialog", .PlayCloseSound = false}));
    ServiceLocator::UI->TopDialog()->Close();
    RunFor(1s);

    // Two dialogs closed, but the second was opened with its sound turned off.
    EXPECT_EQ(std::ranges::count(_sounds, "PopupClose"), 1);
    for (const StatsAction action : {StatsAction::popup_opened, StatsAction::popup_closed}) {
        ASSERT_EQ(stats.Of(action).size(), 2u);
        EXPECT_EQ(GetAnalyticsValueString(stats.Of(action).back().at(StatsProp::name)), "Test/PlainDialog");
    }
}

// The record's callbacks come while the dialog is on the stack: the first once it exists, the last as it closes.
TEST_F(Dialogs, TheirRecordsHearOfThemWhileTheyAreUp) {
    std::vector<bool> openWhenCalled;
    const auto isOpen = [&] { openWhenCalled.push_back(bool(ServiceLocator::UI->TopDialog())); };
    const Task<int> answered =
        PlainDialog::Display({.AssetName = "Test/PlainDialog", .OnShown = isOpen, .OnClosed = isOpen});
    ServiceLocator::UI->TopDialog()->Close();
    EXPECT_THAT(openWhenCalled, ElementsAre(true, true));
    EXPECT_FALSE(ServiceLocator::UI->IsDialogOpen());
    // Closing from code gives no answer, so the caller gets the default.
    EXPECT_EQ(answered.Result(), 7);
}

TEST_F(Dialogs, OnlyTheTopmostShowsUntilItCloses) {
    const auto first = OpenOne();
    const auto second = OpenOne();
    RunFor(0.5s);
    // Both dialogs have a close button, but that of the hidden one is not found.
    EXPECT_EQ(FindAll("closeButton").size(), 1U);
    EXPECT_EQ(first->Alpha(), 0);
    EXPECT_EQ(second->Alpha(), 1);
    second->Close();
    // The lower one is back at once, with no frame in between.
    EXPECT_EQ(first->Alpha(), 1);
}

// A dialog stacked over one of the system layer is drawn over it, so that it takes the taps that it shows: also when
// the system one closes first and another dialog follows, as a reward celebrated over a notification that went away.
TEST_F(Dialogs, OneOverADialogOfTheSystemLayerTakesTheTapsThatItShows) {
    // Searches inside the given dialog, as every one of them has a button of that name.
    const auto canTap = [](const Ref<BaseDialog>& dialog) { return CanTouch(*Find("closeButton", *dialog)); };
    const auto system = OpenOne(BaseDialogParams::TOP_LAYER, /*systemLayer=*/true);
    const auto over = OpenOne();
    RunFor(0.5s);
    EXPECT_TRUE(canTap(over));
    system->Close();
    const auto next = OpenOne();
    RunFor(0.5s);
    EXPECT_TRUE(canTap(next));
    TapOn(*Find("closeButton", *next));
    // The Ref turns empty once its dialog is gone, which proves that the tap reached this one.
    EXPECT_FALSE(next);
    EXPECT_EQ(over->Alpha(), 1);
    EXPECT_TRUE(canTap(over));

    // Over a system dialog again, and closed in turn: each one under it takes the taps again. The loading overlay
    // that went up before still covers it, as it covers the dialog layers.
    const auto second = OpenOne(BaseDialogParams::TOP_LAYER, /*systemLayer=*/true);
    WrapErrors(LoadingScreen::Display("Working"));
    const auto top = OpenOne();
    RunFor(0.5s);
    // The overlay went up before this dialog opened and covers it all the same, until it is
    // hidden.
    EXPECT_FALSE(canTap(top));
    LoadingScreen::HideImmediate();
    EXPECT_TRUE(canTap(top));
    TapOn(*Find("closeButton", *top));
    EXPECT_TRUE(canTap(second));
    TapOn(*Find("closeButton", *second));
    EXPECT_TRUE(canTap(over));
}

TEST_F(Dialogs, OneThatNamesATakenLayerWaitsAndStartsBeforeTheCallerResumes) {
    const Task<int> answer = PlainDialog::Display();
    const auto first = ServiceLocator::UI->TopDialog();
    // Layer 0 is taken, so the new dialog waits and the first is still on top.
    EXPECT_EQ(OpenOne(0), first);

    Ref<BaseDialog> topOnResume;
    // Noted inside the continuation, so it holds what was on top at the moment the caller went on.
    // As the first has gone by then, that can only be the one that waited.
    answer.OnCompleted([&] { topOnResume = ServiceLocator::UI->TopDialog(); });
    TapOn("closeButton");
    EXPECT_FALSE(first);
    EXPECT_TRUE(topOnResume);
}

TEST_F(Dialogs, OneThatCannotBeShownAnswersWithItsDefault) {
    // Both failures, a missing layout here and a throwing Show below, answer without a frame and
    // leave nothing on the stack.
    EXPECT_EQ(PlainDialog::Display({"Test/Nowhere"}).Result(), 7);
    EXPECT_TRUE(TookError("Failed to load asset at path Test/Nowhere"));
    EXPECT_EQ(PlainDialog::Display({"Test/PlainDialog"}, /*failToShow=*/true).Result(), 7);
    EXPECT_TRUE(TookError("cannot fill"));
    EXPECT_FALSE(ServiceLocator::UI->IsDialogOpen());
}

TEST_F(Dialogs, TheBackKeyClosesTheTopOneAndThenAsksBeforeQuitting) {
    const Task<bool> lower = AlertDialog::Display("Lower", "body");
    std::vector<bool> answers;
    ConfirmDialog::DisplayWarning("Really?", [&](bool answer) { answers.push_back(answer); });
    RunFor(1s);
    EXPECT_FALSE(IsShowing("okButton"));
    PressBack();
    // The back key counts as a no to the question, and the alert under it stays open.
    EXPECT_THAT(answers, ElementsAre(false));
    EXPECT_EQ(VisibleText(), "body\nOK\nLower\n");
    TapOn("okButton");
    EXPECT_TRUE(lower.Result());

    // With no dialog left, the back key brings up the question whether to quit.
    PressBack();
    TapOn("cancelButton");
    EXPECT_FALSE(Application::IsQuitRequested());
    PressBack();
    // The path names the canvas, so this also checks that the question stands in the system's.
    TapOn("systemCanvas/confirmButton");
    EXPECT_TRUE(Application::IsQuitRequested());
}

TEST_F(Dialogs, AFeatureStillToComeIsToldByItsNameAndTheBackKeyAnswersNo) {
    const Task<bool> notice = AlertDialog::ComingSoon("Pets");
    RunFor(1s);
    EXPECT_EQ(VisibleText(), "[Pets] hasn't been implemented yet\nOK\nComing Soon\n");
    PressBack();
    // The OK button of an alert answers true, the back key false.
    EXPECT_FALSE(notice.Result());
}

// A failure shown in an alert gives a player of the released game its general wording, unless the app is down, and a
// tester its message.
TEST_F(Dialogs, AnAlertTellsOfAFailureInTheWordsForWhoReadsIt) {
    struct Row {
        EnvironmentType Type;
        PanicSolution Solution;
        const char* Reads;
    };
    // The environment outlives the test, so its type is put back, even when an assertion leaves
    // early.
    const ScopeGuard restore([was = Environment::Current->Type] { Environment::Current->Type = was; });
    for (const Row row : {Row{EnvironmentType::Production, PanicSolution::Restart, "general"},
                          Row{EnvironmentType::Production, PanicSolution::AppDown, "message"},
                          Row{EnvironmentType::Dev, PanicSolution::Restart, "message"}}) {
        Environment::Current->Type = row.Type;
        WrapErrors(AlertDialog::Display("Oops", "body"));
        const Ref<AlertDialog> alert = ServiceLocator::UI->TopDialog()->GetComponent<AlertDialog>();
        ASSERT_TRUE(alert);
        alert->ShowFailure({.Header = "Oops", .Body = "general", .Message = "message", .Solution = row.Solution});
        EXPECT_EQ(VisibleText(), fmt::format("{}\nOK\nOops\n", row.Reads)) << static_cast<int>(row.Type);
        alert->Close();
        // Lets the closed alert go before the text of the next one is read.
        RunFor(1s);
    }
}

TEST_F(Dialogs, ASpendCanBeConfirmedWithoutTheMeans) {
    const auto answer = ConfirmSpendDialog::Display("Buy", "body", 12500, /*canAfford=*/false, "No");
    EXPECT_THAT(VisibleText(), HasSubstr("12,500"));
    TapOn("confirmButton");
    // The outcome returns the price and the missing means next to the player's yes, so the caller
    // can tell that the spend is not covered.
    EXPECT_THAT(answer.Result(), testing::FieldsAre(12500, false, true));
}

// Of the packs that grant at least the gems that are short, the cheapest is offered, the earlier of two at one price; a
// pack of coins, or an item without its purchase, is none of them, and nothing covers a shortfall below zero.
TEST_F(Dialogs, OutOfGemsTheCheapestPackThatCoversTheShortfallIsChosen) {
    // This goes through fmt, so the braces of the JSON are doubled. The gaps take the name, the
    // price in pennies, the amount and the resource.
    constexpr auto Pack = R"({{"entityTemplateId": "{}", "components": {{"iap": {{"msrpPennies": {},
        "grants": [{{"grantType": "ResourceGrant", "grantAmount": {}, "grantSubjectId": "{}"}}]}}}}}})";
    UseContent({fmt::format(Pack, "e_test_pack_a", 499, 300, "e_resource_gems"),
                fmt::format(Pack, "e_test_pack_b", 499, 300, "e_resource_gems"),
                fmt::format(Pack, "e_test_pack_c", 99, 50, "e_resource_gems"),
                fmt::format(Pack, "e_test_pack_coins", 1, 5000, "e_resource_coins"),
                R"({"entityTemplateId": "e_shop_gems_catalog", "components": {"shopCatalog": {"contents": [
                    {"itemId": "none", "iapEntityTemplateId": "e_shop_small_catalog"},
                    {"itemId": "coins", "iapEntityTemplateId": "e_test_pack_coins"},
                    {"itemId": "a", "iapEntityTemplateId": "e_test_pack_a"},
                    {"itemId": "b", "iapEntityTemplateId": "e_test_pack_b"},
                    {"itemId": "c", "iapEntityTemplateId": "e_test_pack_c"}]}}})"});
    // Pack c, at 99 for 50 gems, covers 0 to 50. From 51 to 300 only a and b are large enough, and
    // a stands first in the catalog. No pack reaches 301, and -1 finds none although 0 does.
    const std::pair<int, const char*> cases[] = {{-1, nullptr},         {0, "e_test_pack_c"},   {50, "e_test_pack_c"},
                                                 {51, "e_test_pack_a"}, {300, "e_test_pack_a"}, {301, nullptr}};
    for (const auto& [shortfall, pack] : cases) {
        EXPECT_EQ(AlertDialog::GetSufficientPremiumPackage(shortfall), pack ? Etid(pack) : -1) << shortfall;
    }
}

// Of the failed requirements only those of gems count towards the shortfall: for those, the pack that covers it opens
// and the caller hears a no at once; with none of them, the alert that the gems have run out answers.
TEST_F(Dialogs, OutOfGemsForARequirementOnlyAShortfallOfGemsOffersAPack) {
    const auto requirement = [](int resource, int amount) {
        return ParseProtoJson<game::Requirement>(
            fmt::format(R"({{"requirementType": "ResourceRequirement", "checkSubjectId": {}, "checkAmount": {}}})",
                        resource, amount));
    };
    const int coins = Etid("e_resource_coins");
    // Asking for 50 more than the player holds makes the shortfall 50, whatever the player starts
    // with.
    const int gems = Player().GetResourceValue(KnownETs::PremiumCurrency, Now());
    const Task<bool> offered = AlertDialog::DisplayOutOfPremium(
        {requirement(KnownETs::PremiumCurrency, gems + 50), requirement(coins, 1'000'000)});
    // The no is there before any frame has run, while the pack's dialog still has to be waited
    // for.
    EXPECT_FALSE(offered.Result());
    WaitFor("GenericPackageDialog");
    PressBack();
    RunFor(1s);

    // A million coins are short here too, but with no gems among the requirements no pack is
    // offered.
    const Task<bool> alerted = AlertDialog::DisplayOutOfPremium({requirement(coins, 1'000'000)});
    EXPECT_THAT(VisibleText(WaitFor("AlertDialog")), HasSubstr(Loc::alize("oor_header")));
    EXPECT_FALSE(IsShowing("GenericPackageDialog"));
    TapOn("AlertDialog/okButton");
    EXPECT_TRUE(alerted.Result());
}

// The second tap of a double tap on what opened a question lands on the question as it pops in, and answers nothing; a
// tap once it stands answers it.
TEST_F(Dialogs, ATapWhileAQuestionPopsInAnswersNothing) {
    const Task<bool> answer = ConfirmDialog::DisplayAsync(ConfirmDisposition::Neutral, "Watch?", "body");
    // No time has been run since the question opened, so it is still popping in.
    TapAt(WaitFor("confirmButton").WorldRect().Center());
    EXPECT_TRUE(IsShowing("ConfirmDialog"));
    RunFor(0.3s);
    TapAt(WaitFor("confirmButton").WorldRect().Center());
    EXPECT_TRUE(answer.Result());
}

// The overlay is a local of the coroutine, so the exception destroys it on the way out, and that
// hides the screen.
Task<> FailUnderTheOverlay() {
    const LoadingOverlay overlay("Working");
    co_await overlay.Shown();
    throw std::runtime_error("no answer");
}

TEST_F(Dialogs, TheLoadingOverlayIsSharedAndGoesWithItsGuard) {
    const Task<> work = FailUnderTheOverlay();
    // The overlay is already up, so this only changes its words and has nothing to wait for.
    EXPECT_TRUE(LoadingScreen::Display("Still working").IsCompleted());
    RunFrames(2);
    EXPECT_EQ(FindAll("LoadingScreen").size(), 1);
    EXPECT_THAT(VisibleText(), HasSubstr("Still working"));
    // Something takes touches at the origin while the overlay is up, and nothing does once it has
    // faded.
    EXPECT_TRUE(Input::ObjectAt({}));
    EXPECT_THROW(Await(work), std::runtime_error);
    RunFor(0.3s);
    EXPECT_FALSE(Input::ObjectAt({}));

    std::optional<LoadingOverlay> stale(std::in_place);
    // Hides the screen behind the first guard's back. When that guard ends later, it must leave
    // alone the newer overlay, which is not its own.
    LoadingScreen::HideImmediate();
    const LoadingOverlay current;
    stale.reset();
    EXPECT_TRUE(LoadingScreen::Instance);
}

// There is one overlay at a time: an ad break asked for over it only gives it the generic words, and one hidden fades
// out beside the next, which is the one that shows until it is hidden in turn.
TEST_F(Dialogs, TheLoadingOverlayTakesTheWordsOfTheNextDisplayAndFadesOutBesideANewOne) {
    WrapErrors(LoadingScreen::Display("Working", "Hold on"));
    const Ref<LoadingScreen> first = LoadingScreen::Instance;
    WrapErrors(LoadingScreen::Display({}, {}, AdBreakLoadingScreen::AssetPath));
    RunFrames(2);
    EXPECT_EQ(LoadingScreen::Instance, first);
    EXPECT_TRUE(FindAll("AdBreakLoadingScreen").empty());
    EXPECT_EQ(VisibleText(),
              fmt::format("{}\n{}\n", Loc::alize("loading_title_generic"), Loc::alize("loading_body_generic")));

    const Task<> hidden = LoadingScreen::Hide();
    // Hiding clears the instance at once, though the old screen is still fading. That lets the
    // next Display make a new one.
    EXPECT_FALSE(LoadingScreen::Instance);
    WrapErrors(LoadingScreen::Display("Again"));
    RunFrames(2);
    // The old one still fades here; half a second later it is gone and its task is complete.
    EXPECT_EQ(FindAll("LoadingScreen").size(), 2);
    RunFor(0.5s);
    EXPECT_TRUE(hidden.IsCompleted());
    EXPECT_FALSE(first);
    EXPECT_THAT(VisibleText(), HasSubstr("Again"));
    Await(LoadingScreen::Hide());
    // With no overlay up there is nothing to wait for.
    EXPECT_TRUE(LoadingScreen::Hide().IsCompleted());
}

// Under the overlay a flow is on its way to a screen of its own: the back key would take away what it leaves.
TEST_F(Dialogs, TheBackKeyUnderTheLoadingOverlayActsOnlyOnADialogShownOverIt) {
    const Task<bool> under = AlertDialog::Display("Under", "body");
    RunFor(1s);
    std::optional<LoadingOverlay> overlay(std::in_place, "Working");
    RunFrames(2);
    PressBack();
    RunFor(0.5s);
    EXPECT_FALSE(under.IsCompleted()) << "the dialog under the overlay stays";
    EXPECT_FALSE(IsShowing("ConfirmDialog")) << "and nothing asks whether to quit";

    // The question is opened on the system layer, where it stands over the overlay and may take
    // the back key.
    const Task<bool> over = ConfirmDialog::DisplayAsync(ConfirmDisposition::Neutral, "Over", "body", "", "",
                                                        /*systemLayer=*/true);
    RunFor(1s);
    PressBack();
    EXPECT_TRUE(RunUntil([&] { return over.IsCompleted(); }, 1s)) << "a question over the overlay takes it";
    EXPECT_FALSE(under.IsCompleted());

    // Ending the guard hides the overlay, and the back key reaches the alert again.
    overlay.reset();
    RunFor(0.5s);
    PressBack();
    EXPECT_TRUE(RunUntil([&] { return under.IsCompleted(); }, 1s)) << "once the overlay has gone";
}

// Shows by its flag whether the screen is subscribed at the moment.
class PlainScreen final : public ScreenView {
public:
    bool Listening = false;

private:
    void Subscribe() override { Listening = true; }
    void Unsubscribe() override { Listening = false; }
};
GLIMMER_SCRIPT(PlainScreen);

// Loads a scene with three slots for the same layout, of which only A is kept while hidden. The
// layouts are added before the scene is loaded, as its slots refer to them.
class Screens : public UITest {
protected:
    Screens() {
        AddAsset("Test/Screen.qml", R"(import Kit; Item { anchors.fill: parent; Script { name: "PlainScreen" } })");
        AddAsset("SceneElements/Pond/Pond.qml", R"(import Kit
            Item {
                anchors.fill: parent
                Script { name: "BaseScene" }
                Item {
                    id: screens; anchors.fill: parent
                    Repeater {
                        model: ["A", "B", "C"]
                        ScreenSlot { screenId: modelData; assetPath: "Test/Screen"; keptHidden: modelData === "A" }
                    }
                }
                Item { id: clickCatch; anchors.fill: parent; property bool solid: true }
            })");
        _scene = Await(ServiceLocator::UI->LoadScene("Pond"));
    }

    Ref<BaseScene> _scene;
};

TEST_F(Screens, SlideOneAtATimeAndGoBackToWhereTheyCameFrom) {
    const auto first = Await(_scene->BeginShowScreenAsync("A"))->GetComponent<PlainScreen>();
    _scene->ShowScreen("B", {}, {.Transition = TransitionType::Fade});
    // Asked for while the move to B is under way, so it is dropped rather than queued: B is the
    // active screen afterwards.
    _scene->ShowScreen("C");
    EXPECT_FALSE(_scene->InputEnabled());
    RunFor(0.4s);
    EXPECT_EQ(_scene->GetActiveScreenView()->Id(), "B");
    EXPECT_FALSE(first->Listening);

    _scene->GetActiveScreenView()->Back();
    RunFrames(2);
    // Two frames into the move, A is still left of its place and sliding in.
    EXPECT_LT(first->AnchoredPosition().X, 0);
    RunFor(0.4s);
    EXPECT_EQ(_scene->GetActiveScreenView()->Id(), "A");
    EXPECT_TRUE(first->Listening && first->Interactable() && _scene->InputEnabled());
    EXPECT_EQ(first->Alpha(), 1) << "it left by fading";

    // The way back leads to C by the override, although the move started at A.
    EXPECT_EQ(Await(_scene->BeginShowScreenAsync("B", {}, {.OverrideBackScreenId = "C"}))->FromView()->Id(), "C");
    // An id without a slot gives an empty view and a logged error, not an exception.
    EXPECT_FALSE(Await(_scene->BeginShowScreenAsync("D")));
    EXPECT_TRUE(TookError("BaseScene no screen with id D"));
}

// A screen's move and another hold of the scene's input may overlap either way round: taps come back only when the
// last of them ends.
TEST_F(Screens, InputComesBackOnlyWhenTheLastOfOverlappingHoldsEnds) {
    ASSERT_TRUE(Await(_scene->BeginShowScreenAsync("A")));
    ASSERT_TRUE(_scene->InputEnabled());
    {
        // The guard holds the input until it is reset, whatever screens move in the meantime.
        std::optional<ScopeGuard> held = _scene->BlockInput();
        ASSERT_TRUE(Await(_scene->BeginShowScreenAsync("B")));
        EXPECT_FALSE(_scene->InputEnabled()) << "the move ended first, and the hold goes on";
        held.reset();
        EXPECT_TRUE(_scene->InputEnabled());
    }
    {
        _scene->ShowScreen("C");
        std::optional<ScopeGuard> held = _scene->BlockInput();
        held.reset();
        EXPECT_FALSE(_scene->InputEnabled()) << "the hold ended first, and the move goes on";
        RunFor(0.4s);
        EXPECT_EQ(_scene->GetActiveScreenView()->Id(), "C");
        EXPECT_TRUE(_scene->InputEnabled());
    }
    // Either of the two holds may end first, and input must stay off until the other has ended
    // too.
    for (const bool firstEndsFirst : {true, false}) {
        SCOPED_TRACE(firstEndsFirst);
        std::optional<ScopeGuard> first = _scene->BlockInput();
        std::optional<ScopeGuard> second = _scene->BlockInput();
        (firstEndsFirst ? first : second).reset();
        EXPECT_FALSE(_scene->InputEnabled());
        // Asked for while one hold is left, so it is refused and C stays.
        _scene->ShowScreen("A");
        RunFor(0.4s);
        EXPECT_EQ(_scene->GetActiveScreenView()->Id(), "C") << "a tap on the way to another screen does nothing";
        (firstEndsFirst ? second : first).reset();
        EXPECT_TRUE(_scene->InputEnabled());
    }
}

TEST_F(Screens, OneThatIsHiddenIsReleasedUnlessKeptOrOnTheWayBack) {
    const Ref<ScreenView> a = Await(_scene->BeginShowScreenAsync("A"));
    const Ref<ScreenView> b = Await(_scene->BeginShowScreenAsync("B"));
    const Ref<ScreenView> c = Await(_scene->BeginShowScreenAsync("C"));
    // Time for hidden screens to be released, if they were going to be.
    RunFrames(2);
    EXPECT_TRUE(a && b && c) << "going back from C leads to B, and from there to A";

    Await(c->BackAsync(/*immediate=*/true, TransitionType::Swipe));
    RunFrames(2);
    // Having been left by going back, C is on no way back and is not kept, so it is released. The
    // same holds for B below.
    EXPECT_FALSE(c);
    Await(b->BackAsync(/*immediate=*/true, TransitionType::Swipe));
    RunFrames(2);
    EXPECT_FALSE(b);
    EXPECT_EQ(_scene->GetActiveScreenView(), a);

    const Ref<ScreenView> again = Await(_scene->BeginShowScreenAsync("B"));
    RunFrames(2);
    ASSERT_TRUE(again);
    EXPECT_EQ(_scene->GetActiveScreenView(), again) << "made from its layout anew";
    // A survives both moves under the same Ref, while B had to be made again.
    EXPECT_TRUE(a) << "kept while hidden";
    EXPECT_EQ(again->FromView(), a);
}

TEST_F(Screens, ScenesLoadInTurnAndAFailedLoadUncoversTheOldOne) {
    const auto failed = ServiceLocator::UI->LoadScene("Nowhere", {}, /*doFade=*/true);
    const auto next = ServiceLocator::UI->LoadScene("Pond");
    RunFor(0.4s);
    // The second load waits for the first, which has not failed yet behind its fade.
    EXPECT_FALSE(next.IsCompleted());
    EXPECT_THROW(Await(failed), LayoutError);
    EXPECT_TRUE(TookError("Failed to load asset"));
    RunFor(1s);
    // The scene from the fixture is gone, replaced by a new one from the same layout.
    EXPECT_FALSE(_scene);
    EXPECT_EQ(ServiceLocator::UI->ActiveScene, next.Result());
    EXPECT_FALSE(IsShowing("TransitionCanvas"));
}

using Canvases = UITest;

TEST_F(Canvases, ElementsAreHighlightableOnlyWhileTheyShow) {
    GameObject& element = ShowLayout(R"(Item { Highlightable { key: "Tray" } })");
    ShowLayout(R"(Item { Highlightable { key: "Tray" } })");
    EXPECT_TRUE(TookError("Duplicate highlightable element Tray"));
    // Of two elements with one key, the first keeps it while it shows, and the second is reported.
    EXPECT_TRUE(ServiceLocator::UI->GetHighlightableElements("Tray", true).at(0)->IsSameObject(element));
    element.SetActive(false);
    // With the first hidden, the second is offered in its place.
    EXPECT_EQ(ServiceLocator::UI->GetHighlightableElements("Tray", true).size(), 1);
}

TEST_F(Canvases, AnElementThatRegistersOnlyAtItsStartIsOfferedOnceUntilItHides) {
    const auto offered = [] { return ServiceLocator::UI->GetHighlightableElements("Chest", false).size(); };
    GameObject& element = ShowLayout(R"(Item { Highlightable { key: "Chest"; registerOnEnable: false } })");
    RunFrames();
    EXPECT_EQ(offered(), 1);
    element.SetActive(false);
    // An element starts only once, so showing it again does not register it when it does not
    // register on enabling.
    element.SetActive(true);
    RunFrames();
    EXPECT_EQ(offered(), 0);

    GameObject& never =
        ShowLayout(R"(Item { Highlightable { key: "Chest"; registerOnStart: false; registerOnEnable: false } })");
    RunFrames();
    EXPECT_EQ(offered(), 0);
    never.SetActive(false);
}

TEST_F(Canvases, TheLastBlurChangeWinsAndUnblurringRestoresTheCanvases) {
    UIManager& ui = *ServiceLocator::UI;
    // Remembered before the blur, to compare with where the dialog canvas ends up.
    const Ref<GameObject> home = ui.DialogCanvas().Parent();
    ui.BlurAll();
    EXPECT_TRUE(SceneBindings::Instance->BlurOverlay->GetTexture());
    ui.ToggleBlurBackground(true, /*shouldAnimate=*/true);
    RunFor(0.3s);
    // Comes while the animated blur may still be running, and has to win over it.
    ui.UnBlurAll();
    RunFor(1s);
    EXPECT_FALSE(IsShowing("blurOverlay"));
    // The still of the whole window goes with it, and a new one comes when it shows again.
    EXPECT_FALSE(SceneBindings::Instance->BlurOverlay->GetTexture());
    EXPECT_EQ(ui.DialogCanvas().Parent(), home);
    // The dialogs' canvas must come back after the scene's among its siblings, not just to the
    // same parent.
    EXPECT_GT(ui.DialogCanvas().SiblingIndex(), ui.SceneCanvas().SiblingIndex());
    ui.ToggleBlurBackground(true, /*shouldAnimate=*/false);
    RunFor(0.1s);
    EXPECT_TRUE(SceneBindings::Instance->BlurOverlay->GetTexture());
}

TEST_F(Canvases, AnIconReplacesTheLastOneAndARunTimePictureGoesWithItsView) {
    const auto slot = ShowLayout("Icon {}").GetComponent<Image>();
    UIManager::SetIcon(*slot, Etid("e_resource_coins"));
    EXPECT_EQ(UIManager::SetIcon(*slot, Etid("e_resource_gems"))->Size(), slot->Size());
    // The second icon took the place of the first instead of joining it.
    EXPECT_EQ(slot->Children().size(), 1);
    EXPECT_FALSE(UIManager::SetIcon(*slot, 1));
    EXPECT_TRUE(TookError("Couldn't find an et by id 1") && TookError("Failed to find entity template"));

    const auto broken = ShowLayout("Icon {}").GetComponent<Image>();
    ServiceLocator::UI->UiReferenceManager->TrackRawImageRef(slot, Texture::FromPixels(1, 1, std::array{Color{}}));
    // This view is tracked without a texture and is gone two seconds later; the one above has a
    // texture and stays.
    ServiceLocator::UI->UiReferenceManager->TrackRawImageRef(broken, {});
    RunFor(2s);
    EXPECT_TRUE(slot);
    EXPECT_FALSE(broken);
}

// A tile style shows its tile in the slot, a collectible becomes the slot's own sprite with nothing in it, and a hero
// icon gives way to the icon where a template has none.
TEST_F(Canvases, AnIconIsChosenByTheKindOfItsTemplate) {
    UseContent({R"({"entityTemplateId": "e_test_shell", "tags": ["Collectible"],
                    "components": {"asset": {"icon": {"path": "UI/Art/Mascot"}}}})",
                R"({"entityTemplateId": "e_test_plain",
                    "components": {"asset": {"icon": {"path": "UI/Icons/Resource/CoinsIcon"}}}})"});
    const auto slot = ShowLayout("Icon {}").GetComponent<Image>();
    // Exactly one child has to be there, so an icon left over from an earlier call fails the check
    // too.
    const auto shows = [&](const char* name) {
        return slot->Children().size() == 1 && slot->Children().front()->Name().find(name) != std::string::npos;
    };

    EXPECT_TRUE(UIManager::SetIcon(*slot, Etid("e_tile_style_stardust")));
    EXPECT_TRUE(shows("Stardust"));
    // The slot's own image is off while a child draws the icon.
    EXPECT_FALSE(slot->Enabled());

    // The result is the child that was made. A collectible makes none, so it is empty here
    // although the icon was set.
    EXPECT_FALSE(UIManager::SetIcon(*slot, Etid("e_test_shell")));
    EXPECT_TRUE(slot->Children().empty());
    EXPECT_TRUE(slot->Enabled());
    EXPECT_TRUE(slot->GetSprite());

    EXPECT_TRUE(UIManager::SetHeroIcon(*slot, Etid("e_loot_chest_gold")));
    EXPECT_TRUE(shows("gold"));
    // This template has no hero icon, so its plain one is shown.
    EXPECT_TRUE(UIManager::SetHeroIcon(*slot, Etid("e_test_plain")));
    EXPECT_TRUE(shows("CoinsIcon"));
    // The chest has a hero icon only.
    EXPECT_FALSE(UIManager::SetIcon(*slot, Etid("e_loot_chest_gold")));

    // An image view shows nothing of its own once it was given a template with no picture or none at all.
    for (const int etid : {Etid("e_loot_chest_gold"), 1}) {
        // A new slot each time, whose image is still on, so that the call is what turns it off.
        const auto view = ShowLayout("Icon {}").GetComponent<Image>();
        ASSERT_TRUE(view->Enabled());
        EXPECT_FALSE(UIManager::SetIcon(*view, etid));
        EXPECT_FALSE(view->Enabled()) << etid;
    }
    EXPECT_TRUE(TookError("Couldn't find an et by id 1") && TookError("Failed to find entity template"));
}

TEST_F(Canvases, TheBackgroundsScaleFactorRunsFromNoughtToOneBetweenItsTwoScales) {
    const Ref<GameObject> parent = ServiceLocator::UI->BackgroundCanvas().Parent();
    const ScopeGuard restore([parent, was = parent->Scale()] { parent->SetScale(was); });
    // The middle scale is the mean of the two limits: (0.003718379 + 0.006038648) / 2 =
    // 0.0048785135, which gives 0.5. Scales outside the limits are held at 0 and 1.
    const std::pair<float, float> cases[] = {
        {0.001f, 0}, {0.003718379f, 0}, {0.0048785135f, 0.5f}, {0.006038648f, 1}, {0.01f, 1}};
    for (const auto& [scale, factor] : cases) {
        parent->SetScale(scale);
        EXPECT_NEAR(ServiceLocator::UI->BackgroundScaleFactor(), factor, 1e-4) << scale;
    }
}

TEST_F(Canvases, AssetsRefuseBundlesAndAChangeOfKind) {
    AssetManager& assets = *ServiceLocator::AssetManager;
    // Naming a bundle is refused even for a path that loads without one, as the next load shows.
    EXPECT_FALSE(assets.LoadAsset<Sprite>("UI/Art/Mascot", "extras"));
    EXPECT_TRUE(TookError("Bundled assets not supported yet for path UI/Art/Mascot bundleextras"));
    EXPECT_TRUE(assets.LoadAsset<Sprite>("UI/Art/Mascot"));
    // The path was loaded as a sprite before, so asking for a prefab fails the cast.
    EXPECT_FALSE(assets.LoadAsset<Prefab>("UI/Art/Mascot"));
    EXPECT_TRUE(TookError("Failed cast asset"));
    // Every call makes an object of its own, even for the same path and parent.
    EXPECT_NE(assets.CreateAsset("UI/Art/Mascot", Scene::Root()), assets.CreateAsset("UI/Art/Mascot", Scene::Root()));
}

} // namespace
} // namespace glimmer::test
