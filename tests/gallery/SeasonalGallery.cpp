#include "base/GameTime.h"
#include "gallery/Gallery.h"
#include "game/dueljourney/DuelJourneyManager.h"
#include "meta/seasonal/SeasonalAchievementsManager.h"
#include "support/Finger.h"
#include "support/game/Duels.h"
#include "support/game/GameScreen.h"
#include "support/game/Rewards.h"
#include "ui/lobby/carousel/LobbyCarouselView.h"
#include "ui/matchend/MatchEndOverlay.h"
#include "ui/seasonal/SeasonalAchievementDialogs.h"
#include "ui/seasonal/SeasonalAchievementViews.h"

namespace glimmer::test {
namespace {

constexpr int Winter = 611001;

/// A player in the first days of January, while last December's Winter Glow runs, with its announcement behind them.
class SeasonalGallery : public GameGallery {
protected:
    void SetUp() override {
        GameGallery::SetUp();
        GivePlayer(R"({"playerStats": {"gamesPlayed": 20}, "flags": {"has_seen_quibbo_new_feature": 1,
                       "e_seasonal_winter_year": 2026}})");
    }

    /// Starts the game on 5 January, with the score of the season's first chests.
    void StartInWinter(int score = 0, int tierIndex = 0) {
        Jump(Seconds((DateTime::Utc(2027, 1, 5, 12) - DateTime::UtcNow()).TotalSeconds()));
        Start();
        // The save was made months before; the game renews its session.
        static_cast<void>(TookError("A session token for active account 1 was not found or was expired"));
        auto& progress = (*Record().mutable_achievement_states())[Winter];
        progress.set_score(score);
        progress.set_tier_index(tierIndex);
    }

    /// A view of the season by itself, in the middle of the screen at the size its host gives it.
    template <class View>
    static View& ShowCentred(std::string_view path, Vector2 size) {
        auto& view = AddOverlay<View>(path);
        view.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        view.SetSize(size);
        view.SetAnchoredPosition({});
        return view;
    }
};

TEST_F(SeasonalGallery, SeasonalAchievementStartingDialog) {
    StartInWinter();
    WrapErrors(SeasonalAchievementStartingDialog::Display());
}

TEST_F(SeasonalGallery, SeasonalAchievementStartingDialogWithGems) {
    SetVariant("seasonal_achievements", 3);
    StartInWinter();
    WrapErrors(SeasonalAchievementStartingDialog::Display());
}

TEST_F(SeasonalGallery, SeasonalAchievementReminderDialog) {
    StartInWinter(4, 1);
    WrapErrors(SeasonalAchievementReminderDialog::Display());
}

TEST_F(SeasonalGallery, SeasonalAchievementCarouselItem) {
    SetVariant("carousel", 1);
    StartInWinter(3);
    ASSERT_TRUE(RunUntil([] { return IsShowing("SeasonalCarouselItem"); }));
    const Ref<LobbyCarouselView> carousel = FindView<LobbyCarouselView>();
    carousel->ToggleAutoScroll(false);
    carousel->ScrollToItemType(CarouselItemType::SeasonalAchievement);
}

TEST_F(SeasonalGallery, SeasonalAchievementListItem) {
    StartInWinter(2, 2);
    auto& cell = ShowCentred<SeasonalAchievementListItem>("UI/Seasonal/SeasonalListItem", {1008, 340});
    auto data = std::make_shared<SeasonalAchievementCellData>();
    data->EntityTemplateId = Winter;
    cell.Setup(data);
}

TEST_F(SeasonalGallery, SeasonalAchievementUI) {
    StartInWinter(5, 1);
    auto& widget = ShowCentred<SeasonalAchievementUI>("UI/Seasonal/SeasonalMatchEndWidget", {1008, 300});
    RunFrames(2);
    widget.Setup();
    RunFor(1s);
    Picture("claimable");
    Record().mutable_achievement_states()->at(Winter).set_tier_index(3);
    widget.Setup();
}

// After an ordinary match the duel journey's invitation takes the place of the buttons, which leaves the season's panel
// less room: it stands whole above the invitation.
TEST_F(SeasonalGallery, SeasonalMatchEndBesideTheDuelJourneyPrompt) {
    UseContent({FeatureGate("e_feature_win_streak_ladder", false)});
    SetVariant(DuelJourneyManager::MatchEndPromptExperiment, 2);
    GivePlayer(R"({"flags": {"has_seen_events_tutorial": 1, "chest_help_seen": 1}})");
    StartInWinter(5, 1);
    SkipFirstTimeMatches();
    const std::string id = StartBotDuel();
    const auto rewards = FinishDuel(id);
    AddOverlay<MatchEndOverlay>("UI/MatchEnd/MatchEndOverlay").Display(Duel(id), rewards);
    ASSERT_TRUE(RunUntil(
        [] {
            if (const Ref<GameObject> collect = Find("MatchEndOverlay/collectButton"); collect && CanTouch(*collect)) {
                TapOn(*collect);
            }
            return IsShowing("DuelJourneyMatchEndPrompt/playButton") && IsShowing("seasonalContainer");
        },
        20s));
    RunFor(1s);
    const GameObject& container = WaitFor("seasonalContainer");
    const Ref<GameObject> season = container.Children().at(0);
    EXPECT_GE(season->WorldRect().Min.Y + 0.5f, WaitFor("DuelJourneyMatchEndPrompt").WorldRect().Max().Y)
        << "the season's panel reaches down over the invitation"; // y runs up
    EXPECT_GE(season->WorldRect().Size.X, 0.7f * container.WorldRect().Size.X)
        << "the season's panel shrinks past reading";
}

// The board of a duel while the season runs: snowflakes lie on the last square of three slots.
TEST_F(SeasonalGallery, GameboardWordSlotLetter) {
    StartInWinter();
    ShowNewBotDuel();
    ASSERT_TRUE(WaitForOpenTurn());
}

} // namespace
} // namespace glimmer::test
