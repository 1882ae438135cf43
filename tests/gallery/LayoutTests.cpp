#include "base/GameState.h"
#include "base/GameTime.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "base/localization/TextSources.h"
#include "common/Culture.h"
#include "content/KnownETs.h"
#include "engine/core/Paths.h"
#include "engine/internal/QtInternals.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Window.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/TextLabel.h"
#include "gallery/Gallery.h"
#include "game/TurnProgressChestManager.h"
#include "game/achievements/AchievementsManager.h"
#include "meta/tutorial/UXScriptManager.h"
#include "support/Finger.h"
#include "support/game/DailyTasks.h"
#include "support/game/Duels.h"
#include "support/game/GameScreen.h"
#include "support/game/JourneyTest.h"
#include "support/game/Rewards.h"
#include "ui/achievements/AchievementCells.h"
#include "ui/dialogs/ConfirmDialog.h"
#include "ui/featurebar/FeatureBar.h"
#include "ui/framework/SceneBindings.h"
#include "ui/framework/UIManager.h"
#include "ui/lobby/LobbyScreenView.h"
#include "ui/matchend/MatchEndOverlay.h"
#include "ui/matchend/TurnProgressChestView.h"
#include "ui/tutorial/TutorialOverlay.h"

#include <gmock/gmock.h>

namespace glimmer::test {
namespace {

using testing::IsEmpty;

/// The kit is left out: its pieces are loaded through the layouts that are made of them.
std::vector<std::string> EveryLayout() {
    const auto assets = Paths::ProjectFolder() / "assets";
    std::vector<std::string> paths;
    for (const auto& file : std::filesystem::recursive_directory_iterator(assets)) {
        const std::string path = file.path().lexically_relative(assets).replace_extension();
        if (file.path().extension() == ".qml" && !path.starts_with("Kit/")) {
            paths.push_back(path);
        }
    }
    std::ranges::sort(paths);
    return paths;
}

class Layouts : public GalleryWorld {
protected:
    /// Starts the game in the language, or starts it again in another one.
    void StartSpeaking(const std::string& locale) {
        UseLanguage(locale);
        if (IsRunning()) {
            Relaunch();
        } else {
            Start();
        }
    }

    /// Closes whatever opens by itself on the way to the home tab.
    static void CloseWhatOpensByItself() {
        for (int prompt = 0; prompt < 12 && (RunFor(2s), ServiceLocator::UI->TopDialog() || !IsShowing("pills"));
             ++prompt) {
            PressBack();
        }
    }
};

TEST_F(Layouts, EveryOneLoadsWithoutAWarningOrAnUnboundElement) {
    Start();
    for (const std::string& path : EveryLayout()) {
        SCOPED_TRACE(path);
        const Ref<SceneBindings> bindings = SceneBindings::Instance;
        EXPECT_NO_THROW(Prefab::Load(path).Instantiate(Scene::Root())->DestroyImmediate());
        SceneBindings::Instance = bindings;
        _sandbox.TakeErrors("Duplicate highlightable"); // The copy of a screen that is on show repeats its keys.
        EXPECT_EQ(_sandbox.TakeErrors(""), 0);
    }
}

// A looping animation in a hidden part of a screen would keep the game drawing frames that show nothing new, so no
// layout starts one while it is hidden.
TEST_F(Layouts, AHiddenLayoutRunsNoAnimation) {
    Start();
    RunFor(5s);
    for (const std::string& path : EveryLayout()) {
        SCOPED_TRACE(path);
        const Ref<SceneBindings> bindings = SceneBindings::Instance;
        const int before = CountRunningQmlAnimations();
        const Ref<GameObject> layout = Prefab::Load(path).Instantiate(Scene::Root());
        layout->SetActive(false);
        RunFrames(1);
        if (CountRunningQmlAnimations() > before) {
            RunFor(2.5s); // long enough for what it started as it was made to end
            EXPECT_LE(CountRunningQmlAnimations(), before);
        }
        layout->DestroyImmediate();
        SceneBindings::Instance = bindings;
        RunFrames(1);
        _sandbox.TakeErrors("Duplicate highlightable");
        _sandbox.TakeErrors("");
    }
}

// After a match the day's goals stand side by side in the room above the buttons, which scales them to fit. Each goal
// of either group, put into a card in turn, keeps its name and its text whole and at its own size, and the scale leaves
// them at least this share of it.
TEST_F(Layouts, EveryDailyGoalReadsWholeAfterAMatchInGerman) {
    constexpr float SmallestShare = 0.7f;
    UseLanguage("de");
    GivePlayer(R"({"playerStats": {"gamesPlayed": 20}, "flags": {"has_seen_quibbo_new_feature": 1,
                   "has_seen_achievements_tutorial": 1, "has_seen_achievements_new_feature": 1}})");
    Start();
    WaitForDailyGroups();
    SkipFirstTimeMatches();
    const std::string id = StartBotDuel();
    FinishDuel(id);
    AddOverlay<MatchEndOverlay>("UI/MatchEnd/MatchEndOverlay").Display(Duel(id), std::nullopt);
    // After a win the streak's ladder comes first.
    ASSERT_TRUE(RunUntil([] { return IsShowing("continueButton") || IsShowing("dailyGoalsContainer"); }));
    if (IsShowing("continueButton")) {
        TapOn("continueButton");
    }
    ASSERT_TRUE(RunUntil([] { return IsShowing("dailyGoalsContainer"); }));
    RunFor(1s);

    AchievementUIDaily& card = *WaitFor("dailyGoalsContainer/firstGoal").GetComponent<AchievementUIDaily>();
    int goals = 0;
    for (const int groupEtid : {KnownETs::AchievementGroupDaily, KnownETs::AchievementGroupDaily2}) {
        const AchievementGroup* group = ServiceLocator::Achievements->GetAchievementGroup(groupEtid, true);
        ASSERT_NE(group, nullptr);
        for (const game::EntityTemplate* goal : group->AchievementEts()) {
            auto data = std::make_shared<AchievementUICellData>();
            data->EntityTemplate = goal;
            card.SetAchievement(data);
            RunFrames(1);
            ++goals;
            for (const char* name : {"nameText", "descriptionText"}) {
                const GameObject& label = WaitFor(fmt::format("dailyGoalsContainer/firstGoal/{}", name));
                const float size = label.Get<float>("size");
                const float fitted = label.GetComponent<TextLabel>()->FittedSize().value();
                SCOPED_TRACE(label.GetComponent<TextLabel>()->Text());
                EXPECT_FALSE(label.Get<bool>("truncated"));
                EXPECT_GE(fitted + 0.5f, size);
                EXPECT_GE(fitted * label.WorldScale(), SmallestShare * size);
            }
        }
    }
    EXPECT_GT(goals, 2);
}

TEST_F(Layouts, AnAlbumPackOfferShowsItsWholeNameAboveItsButtonInEachLanguage) {
    GameObject& offer = *Prefab::Load("UI/Album/AlbumCardPackOffer").Instantiate(Scene::Root());
    offer.SetActive(true);
    GameObject& name = WaitFor("productName");
    int names = 0;
    for (const char* locale : {"de", "fr", "es", "en-US"}) {
        for (const AuthoredText& text :
             ReadTextFile(Paths::ProjectFolder() / "content/album" / fmt::format("{}.texts", locale))) {
            if (!text.Key.starts_with("album_packs_") || !text.Key.ends_with("_title")) {
                continue;
            }
            name.GetComponent<TextLabel>()->SetText(text.Text);
            RunFrames(1);
            ++names;
            SCOPED_TRACE(text.Text);
            EXPECT_FALSE(name.Get<bool>("truncated"));
            // The lines stand in the middle of the box, and the letters that reach below the last one, such as the p
            // and q of "paquets", need a quarter of the type's size beneath it before the button.
            const float below = (name.Get<float>("height") - name.Get<float>("contentHeight")) / 2;
            EXPECT_GE(below, name.Get<float>("size") / 4) << "its last line reaches under the button";
        }
    }
    EXPECT_EQ(names, 12);
}

// The short name of each score event reads whole and at its own size on the ribbon of its button in the feature bar.
TEST_F(Layouts, EveryScoreEventsShortNameFitsTheRibbonOfItsButtonInEachLanguage) {
    int names = 0;
    for (const char* icon : {"UI/Events/TotalScoreEventHudIcon", "UI/Events/HighScoreEventHudIcon"}) {
        GameObject& button = *Prefab::Load(icon).Instantiate(Scene::Root());
        button.SetActive(true);
        GameObject& name = *Find("eventNameLabel", button);
        for (const char* locale : {"de", "fr", "es", "en-US"}) {
            for (const AuthoredText& text :
                 ReadTextFile(Paths::ProjectFolder() / "content/events" / fmt::format("{}.texts", locale))) {
                if (!text.Key.ends_with("_event_short_name")) {
                    continue;
                }
                name.GetComponent<TextLabel>()->SetText(text.Text);
                RunFrames(1);
                ++names;
                SCOPED_TRACE(text.Text);
                EXPECT_THAT(CrampedLabels(button), IsEmpty());
            }
        }
        button.DestroyImmediate();
    }
    EXPECT_EQ(names, 16);
}

// A row of the board keeps a gap between its two scores, and between the button that places a score and the opponent's
// score, with three figures on each side: the figures are the same in every language.
TEST_F(Layouts, ARowsTwoScoresOfThreeFiguresStandApart) {
    GameObject& row = *Prefab::Load("UI/Game/BoardRow").Instantiate(Scene::Root());
    row.Set("width", 1008);
    row.Set("height", 150);
    row.SetActive(true);
    row.Set("myScoreText", "666");
    row.Set("theirScoreText", "140");
    const GameObject& their = *Find("theirScore", row);
    const GameObject& cells = *Find("cells", row);
    const float cellsEnd = cells.Get<float>("x") + cells.Get<float>("width");
    // Where a centred label's letters begin and end, in the row's units.
    const auto letters = [](const GameObject& label) {
        const float x = label.Get<float>("x");
        const float margin = (label.Get<float>("width") - label.Get<float>("contentWidth")) / 2;
        return std::pair{x + margin, x + label.Get<float>("width") - margin};
    };
    for (const bool mine : {true, false}) {
        SCOPED_TRACE(mine ? "my row" : "their row");
        row.Set("mine", mine);
        row.Set("myScoreState", "myScore");
        RunFrames(2);
        const GameObject& own = *Find(mine ? "myScore" : "theirScore", row);
        const GameObject& other = *Find(mine ? "theirScore" : "myScore", row);
        EXPECT_GE(letters(other).first - letters(own).second, 24);
        EXPECT_GE(letters(own).first - cellsEnd, 12) << "the large score reaches the seventh letter";
        EXPECT_LE(letters(other).second, 1008 - 16) << "the other score runs to the board's edge";
        EXPECT_FALSE(own.Get<bool>("truncated"));
        EXPECT_FALSE(other.Get<bool>("truncated"));
    }
    row.Set("mine", true);
    row.Set("myScoreState", "placeScore");
    RunFrames(2);
    const GameObject& button = *Find("placeScoreButton", row);
    const float buttonEnd = button.Get<float>("x") + button.Get<float>("width");
    EXPECT_GE(letters(their).first - buttonEnd, 16) << "the button to place my score reaches the opponent's";
    row.DestroyImmediate();
}

// The lobby's empty state stands at the foot of the list, below its rows: with every feature open, the rows and the
// feature bar's two rows leave no room for it on a screen of 9 by 16 and room for one of its parts on one a little
// taller, and a part that does not fit stays hidden rather than showing behind them. A taller screen has room for all
// of it.
TEST_F(Layouts, TheLobbysEmptyStateShowsOnlyWhatFitsBelowItsRows) {
    OpenEveryFeature();
    Start();
    for (int prompt = 0; prompt < 12 && (RunFor(2s), ServiceLocator::UI->TopDialog()); ++prompt) {
        PressBack();
    }
    ASSERT_TRUE(LobbyScreenView::Active());
    ASSERT_TRUE(RunUntil([] { return IsShowing("emptyState"); }));
    for (const auto& [height, parts] : std::vector<std::pair<int, int>>{{960, 0}, {1000, 1}, {1400, 2}}) {
        SCOPED_TRACE(fmt::format("540 by {}", height));
        Window::Resize(540, height);
        RunFor(1s);
        const GameObject& list = WaitFor("LobbyScrollerView");
        const float unitsToWorld = list.WorldRect().Size.Y / list.Get<float>("height");
        const float rowsEnd = list.WorldRect().Max().Y - list.Get<float>("rowsLength") * unitsToWorld; // y runs up
        int shown = 0;
        const std::vector<Ref<GameObject>> mascotAndText = WaitFor("emptyState").Children();
        ASSERT_EQ(mascotAndText.size(), 2U);
        for (const Ref<GameObject>& part : mascotAndText) {
            if (part->ActiveInHierarchy()) {
                ++shown;
                EXPECT_LE(part->WorldRect().Max().Y, rowsEnd + 0.5f) << part->Name() << " reaches up behind the rows";
            }
        }
        EXPECT_EQ(shown, parts);
    }
    Window::Resize(540, 960);
}

// With every feature open and the feature bar in two rows, the lobby's list ends above the bar: scrolled to its end,
// its last row stands whole in sight, clear of the bar and of every button on it, in German on each shape of window.
TEST_F(Layouts, TheLobbysLastRowScrollsClearOfTheFeatureBar) {
    TurnEveryFeatureOn();
    GivePlayer(R"({"playerStats": {"gamesPlayed": 30}, "flags": {"has_seen_quibbo_new_feature": 1}})");
    StartSpeaking("de");
    SkipFirstTimeMatches();
    for (int match = 0; match < 6; ++match) {
        StartBotDuel();
    }
    Relaunch();
    CloseWhatOpensByItself();
    ASSERT_TRUE(LobbyScreenView::Active());
    for (const auto& [width, height] : std::vector<std::pair<int, int>>{{540, 960}, {540, 1200}, {720, 960}}) {
        SCOPED_TRACE(fmt::format("{} by {}", width, height));
        Window::Resize(width, height);
        RunFor(1s);
        ASSERT_TRUE(GameState::FeatureBar && GameState::FeatureBar->IsShowing());
        const GameObject& bar = *GameState::FeatureBar;
        const Ref<GameObject> container = Find("container", bar);
        const Ref<GameObject> buttons = Find("buttonRow", bar);
        ASSERT_TRUE(container && buttons);
        float barTop = container->WorldRect().Max().Y; // y runs up
        for (const Ref<GameObject>& button : buttons->Children()) {
            if (button->ActiveInHierarchy()) {
                barTop = std::max(barTop, button->WorldRect().Max().Y);
            }
        }
        const std::vector<Ref<GameObject>> parts = WaitFor("LobbyScrollerView").Children();
        const auto scroller =
            std::ranges::find_if(parts, [](const Ref<GameObject>& part) { return part->Name() == "scroller"; });
        ASSERT_NE(scroller, parts.end());
        RecyclingList& list = *(*scroller)->GetComponent<RecyclingList>();
        list.SetNormalizedPosition(1);
        RunFrames(3);
        SaveGalleryPicture(fmt::format("{}x{}", width, height));
        const std::vector<Ref<ListCell>> rows = list.ActiveCellViews();
        ASSERT_GE(rows.size(), 2U);
        const auto last =
            std::ranges::min_element(rows, {}, [](const Ref<ListCell>& row) { return row->WorldRect().Min.Y; });
        const Rect lastRow = (*last)->WorldRect();
        EXPECT_GE(lastRow.Min.Y + 0.5f, barTop) << "the last row reaches down behind the feature bar";
        EXPECT_GE(lastRow.Min.Y + 0.5f, list.WorldRect().Min.Y) << "the last row runs out of sight";
        list.SetNormalizedPosition(0);
    }
    Window::Resize(540, 960);
}

// With every feature open, each pill, button and widget of the home tab's rows of pills stands whole inside the window,
// in each language and each shape of window: a label that fits its pill is no help when the pill runs off the screen.
TEST_F(Layouts, EveryPillOfTheHomeTabStandsWholeInTheWindow) {
    TurnEveryFeatureOn();
    GivePlayer(R"({"playerStats": {"gamesPlayed": 16}, "flags": {"has_seen_quibbo_new_feature": 1}})");
    const std::pair<int, int> windows[] = {{540, 960}, {540, 1200}, {900, 1200}, {960, 720}};
    int checked = 0;
    for (const char* locale : {"de", "fr", "es", "en-US"}) {
        SCOPED_TRACE(locale);
        StartSpeaking(locale);
        CloseWhatOpensByItself();
        for (const auto& [width, height] : windows) {
            SCOPED_TRACE(fmt::format("{} by {}", width, height));
            Window::Resize(width, height);
            RunFor(1s);
            const Rect window = Scene::Root().WorldRect();
            const Vector2 min = window.Min;
            const Vector2 max = window.Max();
            for (const char* row : {"pills", "rightPills"}) {
                for (const Ref<GameObject>& pill : WaitFor(row).Children()) {
                    if (!pill->ActiveInHierarchy()) {
                        continue;
                    }
                    ++checked;
                    const Rect rect = pill->WorldRect();
                    EXPECT_GE(rect.Min.X + 0.5f, min.X) << pill->Path() << " runs past the window's left edge";
                    EXPECT_LE(rect.Max().X, max.X + 0.5f) << pill->Path() << " runs past the window's right edge";
                    EXPECT_GE(rect.Min.Y + 0.5f, min.Y) << pill->Path() << " runs past the window's foot";
                }
            }
        }
    }
    EXPECT_GT(checked, 4 * 4 * 3);
    Window::Resize(540, 960);
}

// The day's chest swells by 1.3 as a turn's points reach it, while the scores beside it count up: it keeps clear of
// both, with three figures each, on every shape of window.
TEST_F(Layouts, TheDaysChestSwellsClearOfBothScores) {
    UseContent({FeatureGate("e_feature_turns_progress_chest", true)});
    Start();
    SkipFirstTimeMatches();
    ShowNewBotDuel();
    for (const auto& [width, height] : std::vector<std::pair<int, int>>{{540, 960}, {720, 960}, {540, 1200}}) {
        SCOPED_TRACE(fmt::format("{} by {}", width, height));
        Window::Resize(width, height);
        RunFor(0.5s);
        GameObject& meter = WaitFor("GameScreenView/chestMeter");
        ASSERT_TRUE(meter.ActiveInHierarchy());
        for (const char* score : {"myTotal", "theirTotal"}) {
            WaitFor(fmt::format("GameScreenView/{}", score)).GetComponent<TextLabel>()->SetText("999");
        }
        meter.Set("scale", 1.3f);
        RunFrames(2);
        const Rect swollen = meter.WorldRect();
        EXPECT_GE(swollen.Min.X, WaitFor("GameScreenView/myTotal").WorldRect().Max().X) << "over my score";
        EXPECT_LE(swollen.Max().X, WaitFor("GameScreenView/theirTotal").WorldRect().Min.X) << "over theirs";
        meter.Set("scale", 1.0f);
    }
    Window::Resize(540, 960);
}

// The largest goal of the shipped chests is 1,800 points: every count short of it, grouped as each language groups
// it, reads whole at the figure's own size, with the goal beside it.
TEST_F(Layouts, TheDaysChestReadsEveryCountOfItsLargestGoalWhole) {
    constexpr int LargestGoal = 1800;
    UseContent({FeatureGate("e_feature_turns_progress_chest", true)});
    Start();
    SkipFirstTimeMatches();
    ShowNewBotDuel();
    GameObject& meter = WaitFor("GameScreenView/chestMeter");
    ASSERT_TRUE(meter.ActiveInHierarchy());
    game::TurnProgressChestState& state = *GameState::Player->Record().mutable_turn_progress_chest_state();
    state.set_current_day_index(TurnProgressChestManager::GetCurrentDailyIndex(GameTime::NowLocal()));
    state.set_current_chest_index(0);
    state.set_current_threshold(LargestGoal);
    const Ref<TurnProgressChestView> view = meter.GetComponent<TurnProgressChestView>();
    for (const char* locale : {"de", "fr", "es", "en-US"}) {
        SCOPED_TRACE(locale);
        UseLanguage(locale);
        std::vector<std::string> first;
        int counts = 0;
        for (int progress = 0; progress < LargestGoal; ++progress) {
            state.set_current_progress(progress);
            view->Render();
            if (std::vector<std::string> cramped = CrampedLabels(meter); !cramped.empty()) {
                ++counts;
                if (first.empty()) {
                    first = std::move(cramped);
                }
            }
        }
        EXPECT_THAT(first, IsEmpty()) << counts << " counts do not read whole";
        EXPECT_THAT(VisibleText(meter), testing::HasSubstr(fmt::format("{}/{}", FormatGrouped(LargestGoal - 1),
                                                                       FormatGrouped(LargestGoal))));
    }
}

// The first duel's lesson opens with a tip over the duel, which keeps clear of the Zorbick meter below it, whole at
// its own size, in each language and each shape of window.
TEST_F(Layouts, TheDuelLessonsTipKeepsClearOfTheMeter) {
    Start();
    SkipFirstTimeMatches();
    ShowNewBotDuel();
    const game::UXScriptAction& tip =
        GameState::Player->RequireEntityTemplate(Etid("e_ftue_bot_game")).components().uxscript().states(0).actions(0);
    ASSERT_EQ(tip.tutorial_overlay().body_text().key(), "duel_rival");
    for (const char* locale : {"de", "fr", "es", "en-US"}) {
        SCOPED_TRACE(locale);
        UseLanguage(locale);
        const Ref<TutorialOverlay> overlay = TutorialOverlay::Create();
        overlay->Display(tip);
        for (const auto& [width, height] : std::vector<std::pair<int, int>>{{540, 960}, {540, 1200}, {720, 960}}) {
            SCOPED_TRACE(fmt::format("{} by {}", width, height));
            Window::Resize(width, height);
            RunFor(0.5s);
            Ref<TutorialTextLayout> bubble;
            for (const Ref<TutorialTextLayout>& layout : overlay->GetComponentsInChildren<TutorialTextLayout>()) {
                if (layout->ActiveInHierarchy()) {
                    bubble = layout;
                }
            }
            ASSERT_TRUE(bubble);
            EXPECT_THAT(CrampedLabels(*bubble), IsEmpty());
            const Rect meter = WaitFor("GameScreenView/meter").WorldRect();
            // The world's y runs up.
            EXPECT_GE(bubble->WorldRect().Min.Y, meter.Max().Y) << "over the meter";
            EXPECT_LE(bubble->WorldRect().Max().Y, Scene::Root().WorldRect().Max().Y) << "out of the window";
        }
        overlay->BeginHide();
        RunFrames(2);
    }
    Window::Resize(540, 960);
}

/// The lobby's tab buttons that show, in the bar or lifted out of it by a lesson, from left to right.
std::vector<Ref<GameObject>> ShownTabs() {
    std::vector<Ref<GameObject>> tabs = FindAll("TabButton");
    std::erase_if(tabs, [](const Ref<GameObject>& tab) { return !tab->Name().ends_with("TabButton"); });
    std::ranges::sort(tabs, {}, [](const Ref<GameObject>& tab) { return tab->WorldRect().Min.X; });
    return tabs;
}

/// Each tab stands inside the window and beside its neighbours, over none of them, and each label that shows is whole
/// at its own size and keeps clear of the next tab's label.
void ExpectTabsSideBySide(const std::vector<Ref<GameObject>>& tabs) {
    const Rect window = Scene::Root().WorldRect();
    std::optional<Rect> lastLabel;
    for (std::size_t index = 0; index < tabs.size(); ++index) {
        const GameObject& tab = *tabs[index];
        SCOPED_TRACE(tab.Name());
        const Rect rect = tab.WorldRect();
        EXPECT_GE(rect.Min.X + 0.5f, window.Min.X);
        EXPECT_LE(rect.Max().X, window.Max().X + 0.5f);
        if (index > 0) {
            EXPECT_GE(rect.Min.X + 0.5f, tabs[index - 1]->WorldRect().Max().X) << "over " << tabs[index - 1]->Name();
        }
        Ref<GameObject> label;
        for (const Ref<GameObject>& part : tab.Children()) {
            if (!part->ActiveInHierarchy()) {
                continue;
            }
            if (part->Name() == "badgeContainer") {
                EXPECT_LE(part->WorldRect().Max().X, window.Max().X + 0.5f) << "its badge runs past the window";
            }
            if (part->Name() == "label") {
                label = part;
            }
        }
        if (!label) {
            continue;
        }
        const TextLabel& text = *label->GetComponent<TextLabel>();
        SCOPED_TRACE(text.Text());
        EXPECT_FALSE(label->Get<bool>("truncated"));
        EXPECT_FALSE(text.Text().empty());
        EXPECT_GE(text.FittedSize().value() + 0.5f, label->Get<float>("size")) << "its label shrinks";
        // The ink of the label, in the middle of its box.
        const float ink = label->Get<float>("contentWidth") * label->WorldScale();
        const Rect box = label->WorldRect();
        const Rect inked{{box.Center().X - ink / 2, box.Min.Y}, {ink, box.Size.Y}};
        if (lastLabel) {
            EXPECT_GE(inked.Min.X, lastLabel->Max().X + 16) << "its label runs into the one before";
        }
        lastLabel = inked;
    }
}

// A lesson that shows a tab as it opens lifts it over the dimmed screen where it stood: beside its neighbours and over
// none of them, its label whole, and the other tabs stay in the bar, in languages whose labels ask for more than an
// even share of the bar as in those whose labels do not.
TEST_F(Layouts, TheTabThatALessonShowsStandsInItsPlaceBesideTheOthers) {
    GivePlayer(R"({"playerStats": {"gamesPlayed": 4}, "flags": {"has_seen_quibbo_new_feature": 1}})");
    for (const char* locale : {"fr", "de", "es", "en-US"}) {
        SCOPED_TRACE(locale);
        StartSpeaking(locale);
        Record().mutable_flags()->erase(fmt::format("UXScript_{}", Etid("e_ftue_achievements_lobby")));
        ShowNewBotDuel();
        TapOn("GameScreenView/backButton");
        ASSERT_TRUE(RunUntil([] { return Tutorial::IsScriptActive(); }));
        RunFor(1s);
        const std::vector<Ref<GameObject>> tabs = ShownTabs();
        EXPECT_GE(tabs.size(), 5U);
        const Ref<GameObject> lifted = Find("highlightStage/achievementsTabButton");
        ASSERT_TRUE(lifted);
        const Rect standIn = Find("achievementsTabButton-StandIn")->WorldRect();
        EXPECT_NEAR(lifted->WorldRect().Min.X, standIn.Min.X, 1);
        EXPECT_NEAR(lifted->WorldRect().Size.X, standIn.Size.X, 1);
        ExpectTabsSideBySide(tabs);
        (*Record().mutable_flags())[fmt::format("UXScript_{}", Etid("e_ftue_events_lobby"))] = 1;
    }
}

// With every tab open, eight of them, each tab, its label, icon and badge stand whole beside their neighbours inside
// the window, in each language and each shape of window.
TEST_F(Layouts, EveryTabOfAFullBarStandsWholeBesideItsNeighbours) {
    TurnEveryFeatureOn();
    GivePlayer(R"({"playerStats": {"gamesPlayed": 16}, "flags": {"has_seen_quibbo_new_feature": 1}})");
    for (const char* locale : {"fr", "de", "es", "en-US"}) {
        SCOPED_TRACE(locale);
        StartSpeaking(locale);
        CloseWhatOpensByItself();
        for (const auto& [width, height] : std::vector<std::pair<int, int>>{{540, 960}, {540, 1200}, {720, 960}}) {
            SCOPED_TRACE(fmt::format("{} by {}", width, height));
            Window::Resize(width, height);
            RunFor(1s);
            const std::vector<Ref<GameObject>> tabs = ShownTabs();
            EXPECT_EQ(tabs.size(), 8U) << VisibleText();
            ExpectTabsSideBySide(tabs);
        }
    }
    Window::Resize(540, 960);
}

// The questions that the game asks, with their title and both answers whole and at their own size in each language,
// however long the one answer and short the other: side by side, the two answers read at one size.
TEST_F(Layouts, EveryQuestionReadsWholeWithItsTwoAnswersInEachLanguage) {
    struct Question {
        LocalizationSheet::Enum Sheet;
        const char* Header;
        const char* Confirm;
        const char* Cancel;
    };
    const std::vector<Question> questions = {
        {LocalizationSheet::System, "simulated_video_header", "simulated_video_claim", "simulated_video_cancel"},
        {LocalizationSheet::General, "cancel_confirm_header", "cancel_confirm_btn", "no"},
        {LocalizationSheet::General, "skip_turn_confirm_header", "skip_turn_confirm_btn", "no"},
        {LocalizationSheet::General, "concede_confirm_header", "concede_confirm_btn", "no"},
    };
    Start();
    for (const char* locale : {"fr", "de", "es", "en-US"}) {
        UseLanguage(locale);
        for (const Question& question : questions) {
            const std::string confirm = Loc::alize(question.Sheet, question.Confirm);
            SCOPED_TRACE(fmt::format("{}: {}", locale, confirm));
            const Task<bool> answer =
                ConfirmDialog::DisplayAsync(ConfirmDisposition::Neutral, Loc::alize(question.Sheet, question.Header),
                                            "?", confirm, Loc::alize(question.Sheet, question.Cancel));
            const GameObject& dialog = WaitFor("ConfirmDialog");
            RunFor(0.5s);
            EXPECT_THAT(CrampedLabels(dialog), IsEmpty());
            const auto captionSize = [&](const char* answer) {
                return Find("caption", *Find(answer, dialog))->GetComponent<TextLabel>()->FittedSize().value();
            };
            EXPECT_NEAR(captionSize("confirmButton"), captionSize("cancelButton"), 2) << "the answers differ in size";
            TapOn("ConfirmDialog/cancelButton");
            EXPECT_FALSE(Await(answer));
        }
    }
}

// A dialog's title in its band, beside the close button, reads whole and at its own size in each language, however
// long, and the dialog's content begins below the band. So do the captions of buttons left to their own width, with
// a glyph before them.
TEST_F(Layouts, LongDialogTitlesAndButtonCaptionsReadAtTheirOwnSizeInEachLanguage) {
    const std::vector<std::string> titles = {
        "events_tutorial_title",    "subscription_renew_title", "ranking_over_title_weekly",      "album_help_title",
        "subscription_terms_title", "starter_bundle_099_title", "hard_bot_offer_very_hard_title", "dj_ftue_title",
        "game_settings_title",
    };
    const std::vector<std::string> captions = {"opponent_stats_add_friend", "rewarded_cashout_submit",
                                               "ad_interrupt_skip", "start_from_zero"};
    Start();
    for (const char* locale : {"fr", "de", "es", "en-US"}) {
        UseLanguage(locale);
        for (const std::string& title : titles) {
            SCOPED_TRACE(fmt::format("{}: {}", locale, Loc::alize(LocalizationSheet::General, title)));
            GameObject& dialog = ShowLayout(fmt::format(R"(DialogFrame {{
                titleKey: "General/{}"
                Body {{ id: question; text: "?" }}
            }})",
                                                        title));
            RunFor(0.5s);
            EXPECT_THAT(CrampedLabels(dialog), IsEmpty());
            const Rect band = Find("ribbon", dialog)->WorldRect();
            EXPECT_LT(band.Max().X, Find("closeButton", dialog)->WorldRect().Min.X)
                << "the band reaches the close button";
            EXPECT_LT(Find("question", dialog)->WorldRect().Max().Y, band.Min.Y) << "the content begins under the band";
            dialog.DestroyImmediate();
        }
        for (const std::string& caption : captions) {
            SCOPED_TRACE(fmt::format("{}: {}", locale, Loc::alize(LocalizationSheet::General, caption)));
            GameObject& button =
                ShowLayout(fmt::format(R"(PrimaryButton {{ glyph: "person_add"; key: "General/{}" }})", caption));
            EXPECT_THAT(CrampedLabels(button), IsEmpty());
            button.DestroyImmediate();
        }
    }
}

} // namespace
} // namespace glimmer::test
