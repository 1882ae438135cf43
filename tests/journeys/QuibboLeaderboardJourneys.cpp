#include "base/GameTime.h"
#include "base/TimeFormat.h"
#include "base/analytics/Stats.h"
#include "base/localization/Loc.h"
#include "content/KnownETs.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "game/events/EventFacade.h"
#include "game/quibbo/QuibboManager.h"
#include "monetization/ads/AdMediationManager.h"
#include "player/Player.h"
#include "services/social/events/EventRecords.h"
#include "support/Stepping.h"
#include "support/game/Events.h"
#include "support/game/Quibbo.h"
#include "support/game/Videos.h"
#include "ui/MainScene.h"
#include "ui/framework/BaseScene.h"
#include "ui/framework/UIManager.h"
#include "ui/quibbo/leaderboard/QuibboLeaderboardView.h"

#include <gmock/gmock.h>

namespace glimmer::test {
namespace {

using testing::ElementsAre;

/// Past the games that unlock events and Quibbo, which has introduced itself.
class QuibboLeaderboardJourney : public QuibboJourney {
protected:
    explicit QuibboLeaderboardJourney(backend::BackendOptions options = WithQuibboLeaderboard())
        : QuibboJourney(std::move(options)) {
        GivePlayer(R"({"playerStats": {"gamesPlayed": 6},
                       "flags": {"has_seen_events_tutorial": 1, "has_seen_quibbo_new_feature": 1}})");
    }

    static int Coins() { return Player().GetCoins(GameTime::Now()); }
    static std::string TextOf(std::string_view path, const GameObject& within = Scene::Root()) {
        const Ref<GameObject> found = Find(path, within);
        return found ? found->GetComponent<TextLabel>()->Text() : "<none>";
    }
    static std::string StateOf(std::string_view path, const GameObject& within = Scene::Root()) {
        const Ref<GameObject> found = Find(path, within);
        return found ? found->GetComponent<StateSwitch>()->State() : "<none>";
    }
    int Refreshes() { return Backend().RequestCount("EventAction=RefreshEventLeaderboard"); }

    static void ShowLeaderboard() {
        ServiceLocator::UI->ActiveScene->ShowScreen(MainScene::QuibboLeaderboardViewId);
        WaitFor("QuibboLeaderboardView");
        RunFor(2s);
    }
    static QuibboLeaderboardView& View() { return *FindView<QuibboLeaderboardView>(); }
    static RecyclingList& Scroller() { return *Find("QuibboLeaderboardView/scroller")->GetComponent<RecyclingList>(); }
    /// The row's cell, once the list has brought it into sight.
    static QuibboLeaderboardCellView& Row(int dataIndex) {
        Await(Scroller().JumpToDataIndex(dataIndex));
        RunFrames(2);
        const Ref<ListCell> cell = Scroller().GetCellViewAtDataIndex(dataIndex);
        if (!cell) {
            throw std::runtime_error("no cell in sight for that row");
        }
        return dynamic_cast<QuibboLeaderboardCellView&>(*cell);
    }

    /// Solves today's first word with the guesses, the last of which is the answer, and goes back.
    static void SolveTheFirstWord(std::initializer_list<const char*> guesses) {
        OpenBoard();
        for (const char* guess : guesses) {
            Guess(guess);
        }
        WaitFor("ChestOverlayDialog");
        ASSERT_TRUE(RunUntil([] {
            TapAt({0, -800});
            return !IsShowing("ChestOverlayDialog");
        }));
        TapOn("homeButton");
        // With another word today, the way home offers it first.
        RunFor(1s);
        if (IsShowing("QuibboGameKeepPlayingDialog")) {
            TapOn("QuibboGameKeepPlayingDialog/closeButton");
        }
        ASSERT_TRUE(RunUntil([] { return !IsShowing("QuibboGameScreen"); }, 5s));
    }
};

TEST_F(QuibboLeaderboardJourney, ItListsMyWordsWithTheirPointsAndTheDaysTopWithMyRowMarked) {
    Start();
    SolveTheFirstWord({"crane", "paper", "apple"});
    const int points = Quibbo().GetLeaderboardScoreForGuesses(3);
    ASSERT_EQ(points, 60);
    // The points of the word, as the mode's board counts them.
    ASSERT_TRUE(Await(EventFacade::LogAction(EventActionType::QuibboPointsEarned, {}, points, false)));
    const std::shared_ptr<EventInstance> event = Quibbo().HasActiveQuibboLeaderboard();
    ASSERT_TRUE(event);

    const int refreshes = Refreshes();
    ShowLeaderboard();
    EXPECT_EQ(Refreshes(), refreshes + 1) << "each showing asks for the board afresh";

    // The first slot is today's word; the other slots have no board today.
    EXPECT_EQ(StateOf("slot1/lookSwitch"), "correct");
    EXPECT_EQ(TextOf("slot1/wordText"), "apple");
    EXPECT_EQ(TextOf("slot1/pointsText"), "60");
    for (const char* slot : {"slot2", "slot3", "slot4"}) {
        EXPECT_EQ(StateOf(fmt::format("{}/lookSwitch", slot)), "empty") << slot;
        EXPECT_EQ(TextOf(fmt::format("{}/wordText", slot)), "") << slot;
        EXPECT_EQ(TextOf(fmt::format("{}/pointsText", slot)), "") << slot;
    }
    EXPECT_EQ(TextOf("slot3/numberText"), "3");
    EXPECT_EQ(TextOf("QuibboLeaderboardView/myTotalPoints"), "60");
    EXPECT_EQ(StateOf("QuibboLeaderboardView/bottomSwitch"), "wait") << "the only word of the day is played";

    // The time left for the first word, which the easy board gives until its day ends.
    const std::optional<QuibboActiveBoardWord> first = Await(Quibbo().GetActiveWord(Quibbo().EasyBoardEtid()));
    ASSERT_TRUE(first && first->IsTimeLimited());
    EXPECT_EQ(TextOf("QuibboLeaderboardView/timerText"),
              StringUtils::FormatTime(first->period->endTime - GameTime::Now(), 2));

    // The rows are the board's first members in the service's order, ranked by their place in the list.
    const std::vector<EventLeaderboardMember> members = event->Leaderboard()->Members;
    ASSERT_GT(members.size(), 5u) << "the bots play too";
    ASSERT_EQ(View().GetNumberOfCells(), std::min<int>(std::ssize(members), QuibboLeaderboardView::MaxRows));
    EXPECT_FALSE(IsShowing("QuibboLeaderboardView/emptyLeaderboard"));
    QuibboLeaderboardCellView& top = Row(0);
    EXPECT_EQ(top.Data()->Rank, 1);
    EXPECT_EQ(top.Data()->Score, members[0].Score);
    EXPECT_EQ(StateOf("rankSwitch", top), "1");
    EXPECT_EQ(StateOf("rankSwitch", Row(3)), "other");
    EXPECT_EQ(TextOf("rankLabel", Row(3)), "4");

    const auto mine = std::ranges::find(members, Player().Id(), &EventLeaderboardMember::PlayerId);
    ASSERT_NE(mine, members.end());
    const int myIndex = static_cast<int>(mine - members.begin());
    QuibboLeaderboardCellView& me = Row(myIndex);
    EXPECT_EQ(me.Data()->Score, points);
    EXPECT_EQ(me.Data()->Rank, myIndex + 1);
    const auto marked = FindAll("QuibboLeaderboardCellView/meContainer");
    ASSERT_EQ(marked.size(), 1u) << "only my row is marked";
    EXPECT_TRUE(marked.front()->IsChildOf(me)) << "and it is in my row";

    const int last = View().GetNumberOfCells() - 1;
    EXPECT_TRUE(Row(last).Data()->IsBottom);
    EXPECT_EQ(FindAll("QuibboLeaderboardCellView/bottomLine").size() + 1, FindAll("QuibboLeaderboardCellView").size())
        << "the last row has no line under it";
    EXPECT_FALSE(Row(0).Data()->IsBottom);
}

TEST_F(QuibboLeaderboardJourney, TheBottomBarPlaysTheNextWordFreeByVideoOrForCoinsOnce) {
    // One extra word, for a video or for coins.
    UseContent({R"({"entityTemplateId": "e_feature_quibbo", "components": {"quibboFeature": {"variantTuning": [
        {"extraBoards": [{"requireRv": true, "coinCost": 25, "boardLocEtid": "e_quibbo_board_loc_easy02"}]}]}}})"});
    Start();
    RunFor(16s); // videos are offered from 15 s after the start
    ShowLeaderboard();
    EXPECT_EQ(StateOf("QuibboLeaderboardView/bottomSwitch"), "free");
    TapOn("QuibboLeaderboardView/playButton");
    WaitFor("QuibboGameScreen");
    EXPECT_EQ(_stats.Of(StatsAction::quibbo_play).back().at(StatsProp::source), QuibboLeaderboardView::StatsSource);
    PressBack();
    RunFor(1s);

    SolveTheFirstWord({"apple"});
    GivePlayer(R"({"wallet": {"92653": 24}})");
    ShowLeaderboard();
    EXPECT_EQ(StateOf("QuibboLeaderboardView/bottomSwitch"), "pay");
    EXPECT_EQ(TextOf("QuibboLeaderboardView/playButtonCoinsText"), "25");
    EXPECT_TRUE(IsShowing("QuibboLeaderboardView/playButtonRv"));
    EXPECT_EQ(StateOf("slot2/lookSwitch"), "empty") << "the extra word waits";

    // One coin short: the shop opens, and nothing is charged or started.
    const std::size_t plays = _stats.Of(StatsAction::quibbo_play).size();
    TapOn("QuibboLeaderboardView/playButtonCoins");
    WaitFor("ShopDialog");
    PressBack();
    RunFor(1s);
    EXPECT_EQ(Coins(), 24);
    EXPECT_EQ(_stats.Of(StatsAction::quibbo_play).size(), plays);

    // Exactly the price: charged, and the extra word opens.
    GivePlayer(R"({"wallet": {"92653": 25}})");
    TapOn("QuibboLeaderboardView/playButtonCoins");
    WaitFor("QuibboGameScreen");
    EXPECT_EQ(Coins(), 0);
    ASSERT_EQ(_stats.Of(StatsAction::quibbo_play).size(), plays + 1);
    const int extra = QuibboManager::GetGameBoardEtid(KnownETs::QuibboGameBoardLocEasy02, "en-US");
    EXPECT_TRUE(Quibbo().TryGetBoardWordState(extra)) << "the extra word was opened";
    PressBack();
    RunFor(1s);

    // By video: a second tap while the video runs does nothing; a video that is not watched to its end starts
    // nothing; one that is, starts the word, for free.
    ShowLeaderboard();
    TapOn("QuibboLeaderboardView/playButtonRv");
    WaitFor("ConfirmDialog");
    View().OnPlayRVClicked();
    RunFor(1s);
    EXPECT_EQ(FindAll("ConfirmDialog").size(), 1u);
    TapOn("ConfirmDialog/cancelButton");
    RunFor(1s);
    EXPECT_EQ(_stats.Of(StatsAction::quibbo_play).size(), plays + 1);
    TapOn("QuibboLeaderboardView/playButtonRv");
    TapOn("ConfirmDialog/confirmButton");
    WaitFor("QuibboGameScreen");
    EXPECT_EQ(_stats.Of(StatsAction::quibbo_play).size(), plays + 2);
    EXPECT_EQ(Coins(), 0);
}

// The bar's video, tapped once the video it offered has gone, says so once and starts nothing, where the tap did
// nothing at all.
TEST_F(QuibboLeaderboardJourney, TheBottomBarsVideoTappedAsTheVideoGoesSaysSoAndStartsNothing) {
    UseContent({R"({"entityTemplateId": "e_feature_quibbo", "components": {"quibboFeature": {"variantTuning": [
        {"extraBoards": [{"requireRv": true, "coinCost": 25, "boardLocEtid": "e_quibbo_board_loc_easy02"}]}]}}})"});
    Start();
    UseTheMediationsAds();
    ASSERT_TRUE(RunUntil([] { return ServiceLocator::Ads->IsRewardedVideoAvailable(); }));
    SolveTheFirstWord({"apple"});
    ShowLeaderboard();
    ASSERT_TRUE(IsShowing("QuibboLeaderboardView/playButtonRv"));
    const std::size_t plays = _stats.Of(StatsAction::quibbo_play).size();

    TakeTheVideosBack();
    View().OnPlayRVClicked();
    EXPECT_THAT(VisibleText(WaitFor("AlertDialog")), testing::HasSubstr(Loc::alize("rv_not_available_body")));
    TapOn("AlertDialog/okButton");
    RunFor(1s);
    EXPECT_FALSE(IsShowing("AlertDialog")) << "told once";
    EXPECT_FALSE(IsShowing("ConfirmDialog"));
    EXPECT_EQ(_stats.Of(StatsAction::quibbo_play).size(), plays);
    EXPECT_TRUE(IsShowing("QuibboLeaderboardView"));
}

// The screen left open counts down to the end of the day's first word and then takes up the next day's: its words,
// and a bar that plays the new first word, where its time stood still from the first frame and it kept the words of
// the day gone and a bar that waited for nothing.
TEST_F(QuibboLeaderboardJourney, TheScreenLeftOpenAsItsWordEndsShowsTheNextDaysWords) {
    Start();
    SolveTheFirstWord({"apple"});
    const QuibboActiveBoardWord first = Await(Quibbo().GetActiveWord(Quibbo().EasyBoardEtid())).value();
    ShowLeaderboard();
    ASSERT_EQ(StateOf("slot1/lookSwitch"), "correct");
    ASSERT_EQ(StateOf("QuibboLeaderboardView/bottomSwitch"), "wait");
    PassTime(1h);
    RunFor(1s);
    EXPECT_EQ(TextOf("QuibboLeaderboardView/timerText"),
              StringUtils::FormatTime(first.period->endTime - GameTime::Now(), 2))
        << "the time left counts down while the screen shows";

    PassTime(Seconds((first.period->endTime - GameTime::Now()).TotalSeconds() + 5));
    RunFor(2s);
    const QuibboActiveBoardWord next = Await(Quibbo().GetActiveWord(Quibbo().EasyBoardEtid())).value();
    ASSERT_NE(next.dateOffset, first.dateOffset);
    EXPECT_EQ(StateOf("slot1/lookSwitch"), "empty") << "the new word is still to be found";
    EXPECT_EQ(TextOf("QuibboLeaderboardView/myTotalPoints"), "0");
    EXPECT_EQ(StateOf("QuibboLeaderboardView/bottomSwitch"), "free");
    EXPECT_EQ(TextOf("QuibboLeaderboardView/timerText"),
              StringUtils::FormatTime(next.period->endTime - GameTime::Now(), 2));
    TapOn("QuibboLeaderboardView/playButton");
    WaitFor("QuibboGameScreen");
    const game::QuibboBoardWordState* played = Quibbo().TryGetBoardWordState(next);
    EXPECT_FALSE(played && played->finished()) << "the board plays the next word";
}

// The board's day turns at midnight UTC, in Los Angeles in the afternoon of the player's own day: the screen left open
// then lists the new board, which I have not reached yet, where it went on showing yesterday's with my row as today's.
TEST_F(QuibboLeaderboardJourney, TheScreenLeftOpenAsTheBoardsDayEndsListsTheNextDaysBoard) {
    UseTimeZone("America/Los_Angeles");
    Start();
    SolveTheFirstWord({"apple"});
    ASSERT_TRUE(Await(EventFacade::LogAction(EventActionType::QuibboPointsEarned, {}, 100, false)));
    const std::shared_ptr<EventInstance> yesterdays = Quibbo().HasActiveQuibboLeaderboard();
    ASSERT_TRUE(yesterdays);
    const QuibboActiveBoardWord first = Await(Quibbo().GetActiveWord(Quibbo().EasyBoardEtid())).value();
    ASSERT_GT(first.period->endTime, yesterdays->EndsOn + 1h) << "the player's day outlasts the board's";
    ShowLeaderboard();
    const auto isMine = [](const std::shared_ptr<QuibboLeaderboardCellData>& row) {
        return row->PlayerProfile && row->PlayerProfile->IsMe();
    };
    const auto rows = [] {
        std::vector<std::shared_ptr<QuibboLeaderboardCellData>> shown;
        for (int row = 0; row < View().GetNumberOfCells(); ++row) {
            shown.push_back(Row(row).Data());
        }
        return shown;
    };
    ASSERT_EQ(std::ranges::count_if(rows(), isMine), 1);

    PassTime(Seconds((yesterdays->EndsOn - GameTime::Now()).TotalSeconds() + 30));
    RunFor(5s);
    const std::shared_ptr<EventInstance> todays = Quibbo().HasActiveQuibboLeaderboard();
    ASSERT_TRUE(todays);
    ASSERT_NE(todays->UniqueId, yesterdays->UniqueId);
    const std::size_t members = todays->Leaderboard() ? todays->Leaderboard()->Members.size() : 0;
    EXPECT_EQ(View().GetNumberOfCells(), std::min<std::size_t>(members, QuibboLeaderboardView::MaxRows));
    EXPECT_EQ(std::ranges::count_if(rows(), isMine), 0) << "no points of mine on the new board yet";
    EXPECT_EQ(IsShowing("QuibboLeaderboardView/emptyLeaderboard"), members == 0);
    EXPECT_EQ(StateOf("slot1/lookSwitch"), "correct") << "my word of the day is still today's";
    EXPECT_EQ(TextOf("QuibboLeaderboardView/timerText"),
              StringUtils::FormatTime(first.period->endTime - GameTime::Now(), 2));
}

/// One extra word, for a video or for coins, played before videos are offered, 15 s after the start.
class QuibboLeaderboardBeforeVideos : public QuibboLeaderboardJourney {
protected:
    void SetUp() override {
        QuibboLeaderboardJourney::SetUp();
        UseContent({R"({"entityTemplateId": "e_feature_quibbo", "components": {"quibboFeature": {"variantTuning": [
            {"extraBoards": [{"requireRv": true, "coinCost": 25, "boardLocEtid": "e_quibbo_board_loc_easy02"}]}]}}})"});
        Start();
        GivePlayer(R"({"wallet": {"92653": 25}})");
    }
    /// The video loads, and its stand-in is watched to the end; the extra word opens, and no coins are taken.
    void ExpectTheVideoToPlayTheExtraWord(const std::string& button) {
        ASSERT_TRUE(RunUntil([] { return ServiceLocator::Ads->IsRewardedVideoAvailable(); }, 30s));
        RunFor(1s);
        const int coins = Coins();
        TapOn(button);
        TapOn("ConfirmDialog/confirmButton");
        WaitFor("QuibboGameScreen");
        EXPECT_EQ(Coins(), coins);
        EXPECT_TRUE(Quibbo().TryGetBoardWordState(
            QuibboManager::GetGameBoardEtid(KnownETs::QuibboGameBoardLocEasy02, "en-US")));
    }
};

// The bar and the dialog that offer the extra word follow the videos while they show: a video that loads after they
// came up is offered, and pays for the word, where they offered only coins until they were shown again.
TEST_F(QuibboLeaderboardBeforeVideos, TheBarOffersAVideoThatLoadsWhileTheScreenShows) {
    SolveTheFirstWord({"apple"});
    ShowLeaderboard();
    ASSERT_EQ(StateOf("QuibboLeaderboardView/bottomSwitch"), "pay");
    ASSERT_FALSE(ServiceLocator::Ads->IsRewardedVideoAvailable());
    ASSERT_FALSE(IsShowing("QuibboLeaderboardView/playButtonRv"));
    ExpectTheVideoToPlayTheExtraWord("QuibboLeaderboardView/playButtonRv");
}

TEST_F(QuibboLeaderboardBeforeVideos, TheNextWordsDialogOffersAVideoThatLoadsWhileItShows) {
    OpenBoard();
    Guess("apple");
    WaitFor("ChestOverlayDialog");
    ASSERT_TRUE(RunUntil([] {
        TapAt({0, -800});
        return !IsShowing("ChestOverlayDialog");
    }));
    TapOn("homeButton");
    WaitFor("QuibboGameKeepPlayingDialog");
    ASSERT_FALSE(ServiceLocator::Ads->IsRewardedVideoAvailable());
    ASSERT_FALSE(IsShowing("QuibboGameKeepPlayingDialog/videoButton"));
    ExpectTheVideoToPlayTheExtraWord("QuibboGameKeepPlayingDialog/videoButton");
}

/// One extra word that a video or coins pay for, with today's first word solved.
class QuibboLeaderboardPaidWord : public QuibboLeaderboardJourney {
protected:
    static int ExtraBoard() { return QuibboManager::GetGameBoardEtid(KnownETs::QuibboGameBoardLocEasy02, "en-US"); }
    /// Pays by the button and crashes a moment after the board has come up.
    void PayAndCrash(std::initializer_list<const char*> taps) {
        UseContent({R"({"entityTemplateId": "e_feature_quibbo", "components": {"quibboFeature": {"variantTuning": [
            {"extraBoards": [{"requireRv": true, "coinCost": 25, "boardLocEtid": "e_quibbo_board_loc_easy02"}]}]}}})"});
        Start();
        RunFor(16s); // videos are offered from 15 s after the start
        SolveTheFirstWord({"apple"});
        GivePlayer(R"({"wallet": {"92653": 25}})");
        ShowLeaderboard();
        ASSERT_EQ(StateOf("QuibboLeaderboardView/bottomSwitch"), "pay");
        SaveASecondAgo();
        for (const char* tap : taps) {
            TapOn(tap);
        }
        WaitFor("QuibboGameScreen");
        KillAMillisecondLater();
        Start();
    }
    static bool ExtraWordStarted() {
        const game::QuibboBoardWordState* const started = Quibbo().TryGetBoardWordState(ExtraBoard());
        return started && started->has_last_start_time();
    }
};

// What a video or coins paid for on the leaderboard is the started word, saved as it is paid: a crash a moment
// later, as the board opens, neither asks for the price again nor keeps it taken for nothing.
TEST_F(QuibboLeaderboardPaidWord, AWordThatAVideoPaidForOutlivesACrashAMomentAfterIt) {
    PayAndCrash({"QuibboLeaderboardView/playButtonRv", "ConfirmDialog/confirmButton"});
    EXPECT_TRUE(ExtraWordStarted()) << "the word that the video paid for is started";
    EXPECT_EQ(Coins(), 25);
}

TEST_F(QuibboLeaderboardPaidWord, AWordThatCoinsPaidForOutlivesACrashAMomentAfterIt) {
    PayAndCrash({"QuibboLeaderboardView/playButtonCoins"});
    EXPECT_TRUE(ExtraWordStarted()) << "the word that the coins paid for is started";
    EXPECT_EQ(Coins(), 0);
}

/// On the backend's own schedule, which runs no Quibbo board.
class QuibboLeaderboardWithoutBoard : public QuibboLeaderboardJourney {
protected:
    QuibboLeaderboardWithoutBoard() : QuibboLeaderboardJourney(backend::BackendOptions{}) {}
};

TEST_F(QuibboLeaderboardWithoutBoard, WithoutABoardItShowsTheEmptyStateAndTheHelpRepeatsTheLastPoints) {
    UseContent({R"({"entityTemplateId": "e_feature_quibbo",
                    "components": {"quibboFeature": {"quibboLeaderboardScorePerGuess": [50, 20]}}})"});
    Start();
    const int refreshes = Refreshes();
    ShowLeaderboard();
    EXPECT_FALSE(Quibbo().HasActiveQuibboLeaderboard());
    EXPECT_EQ(Refreshes(), refreshes);
    EXPECT_TRUE(IsShowing("QuibboLeaderboardView/emptyLeaderboard"));
    EXPECT_EQ(View().GetNumberOfCells(), 0);
    EXPECT_EQ(StateOf("QuibboLeaderboardView/bottomSwitch"), "free");
    EXPECT_EQ(TextOf("QuibboLeaderboardView/myTotalPoints"), "0");

    TapOn("QuibboLeaderboardView/helpLeaderboardButton");
    WaitFor("QuibboLeaderboardHelpDialog");
    std::vector<std::string> shown;
    for (const char* row : {"guess1", "guess2", "guess3", "guess4", "guess5", "guess6", "missed"}) {
        shown.push_back(TextOf(fmt::format("QuibboLeaderboardHelpDialog/{}/pointsText", row)));
    }
    EXPECT_THAT(shown, ElementsAre("50 pts", "20 pts", "20 pts", "20 pts", "20 pts", "20 pts", "0 pts"));
    PressBack();
    RunFor(1s);
    EXPECT_FALSE(IsShowing("QuibboLeaderboardHelpDialog"));

    TapOn("QuibboLeaderboardView/helpButton");
    WaitFor("QuibboTutorialDialog");
}

} // namespace
} // namespace glimmer::test
