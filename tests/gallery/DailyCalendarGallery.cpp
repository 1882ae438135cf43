/*
 * Shows the daily challenge's calendar and the dialogs and overlays around it, for a player with
 * part of March 2026 played. StartWithAMonthPlayed seeds that month and starts the game, so
 * language and feature gates have to be set before it, while a case that wants today's puzzle done
 * gives that state after it. DayState writes one day of the seeded record. One case measures the
 * layout in several window sizes instead of only picturing it. The last two run on the plain
 * Gallery fixture.
 */
#include "content/KnownETs.h"
#include "engine/scene/Window.h"
#include "engine/ui/ScrollView.h"
#include "gallery/Gallery.h"
#include "support/Finger.h"
#include "support/game/Grants.h"
#include "support/game/Rewards.h"
#include "ui/MainScene.h"
#include "ui/daily/DailyChallengeCompleteOverlay.h"
#include "ui/dialogs/daily/DailyChallengeKeepStreakDialog.h"
#include "ui/dialogs/daily/DailyChallengeMetaReplayDialog.h"
#include "ui/framework/BaseScene.h"
#include "ui/framework/UIManager.h"

namespace glimmer::test {
namespace {

// The gallery's clock stands on Wednesday 11 March 2026, day 1165 of the challenge.
constexpr int Today = 1165;

// An empty unlock list leaves the feature with no requirement to meet, so the challenge is open to
// the seeded player.
constexpr auto UnlockedDailyChallenge =
    R"({"entityTemplateId": "e_feature_daily_challenge", "components": {"feature": {"requirements": {"unlock": []}}}})";

// Returns one member of the dayStates object, key included, to be set between its braces. The
// entered words are placeholders keyed by slot from 0: with entered at 2 they read "0": "word0",
// "1": "word1". With entered at 0 the object stays empty.
std::string DayState(int day, bool complete, int stars, int entered, int playedMs) {
    std::string words;
    for (int slot = 0; slot < entered; ++slot) {
        words += fmt::format(R"({}"{}": "word{}")", slot ? ", " : "", slot, slot);
    }
    return fmt::format(R"("{}": {{"dayIndex": {}, "isComplete": {}, "starsEarned": {}, "timePlayedMs": {},
        "currentWords": ["alpha", "bravo", "charl", "deltas", "echoing"], "currentEnteredWords": {{{}}}}})",
                       day, day, complete, stars, playedMs, words);
}

class DailyCalendarGallery : public GameGallery {
protected:
    // Day 1165 is 11 March, so 1155 is the 1st and the seeded days run from the 2nd (1156) to the
    // 10th (1164), with gaps at 1158, 1160 and 1163. Day 1161, the 7th, is the one begun and not
    // finished. Variant, content and player are set before Start, so the game comes up with them.
    void StartWithAMonthPlayed() {
        SetVariant("daily_challenge_meta", 1);
        UseContent({UnlockedDailyChallenge});
        GivePlayer(
            fmt::format(R"({{"dailyChallengeState": {{"streak": 4, "lastDayIndex": {}, "lastDayCompletedIndex": {},
            "dayStates": {{{}, {}, {}, {}, {}, {}}},
            "metaState": {{"currentMonth": {{"year": 2026, "month": 3}}, "currentMonthStars": 35, "prevSeenStars": 14,
                           "isRewardedFirstChest": true, "starsEarnedPerDay": {{"1157": 3}}}}}}}})",
                        Today - 1, Today - 1, DayState(1156, true, 3, 5, 95'000), DayState(1157, true, 2, 4, 300'000),
                        DayState(1159, true, 1, 3, 610'000), DayState(1161, false, 0, 2, 41'000),
                        DayState(1162, true, 3, 5, 128'000), DayState(1164, true, 2, 4, 250'000)));
        Start();
    }

    /// The foot of the screen, where the chest bar stands above the play button.
    static void PictureTheEnd() {
        WaitFor("DailyMetaScreenView").GetComponentInChildren<ScrollView>()->SetNormalizedPosition(1);
        RunFor(0.5s);
        Picture("end");
    }
};

TEST_F(DailyCalendarGallery, DailyMetaScreenView) {
    StartWithAMonthPlayed();
    ServiceLocator::UI->ActiveScene->ShowScreen(MainScene::DailyChallengeCalendarScreenViewId);
    RunFor(2s);
    Picture("start");
    PictureTheEnd();
}

/// Today's puzzle is done and the screen stays open over midnight: Thursday is there, to play, with its countdown.
TEST_F(DailyCalendarGallery, DailyMetaScreenViewAfterMidnight) {
    StartWithAMonthPlayed();
    // Moves the last day and the last completed day from 1164 to 1165, in step with the day state
    // that is added.
    GivePlayer(fmt::format(R"({{"dailyChallengeState": {{"lastDayIndex": {}, "lastDayCompletedIndex": {},
        "dayStates": {{{}}}}}}})",
                           Today, Today, DayState(Today, true, 3, 5, 90'000)));
    ServiceLocator::UI->ActiveScene->ShowScreen(MainScene::DailyChallengeCalendarScreenViewId);
    RunFor(2s);
    // The screen is already open when the time passes, so it has to notice the new day by itself;
    // nothing here opens it again.
    PassTime(12h);
    RunFor(1s);
    Picture("start");
    PictureTheEnd();
}

/// Today's puzzle and every one begun are played, so the calendar offers an earlier one for a video, which a Skip-It
/// would pay.
TEST_F(DailyCalendarGallery, DailyMetaScreenViewWithATicket) {
    // StartWithAMonthPlayed calls UseContent and GivePlayer again before it starts the game, so
    // the case counts on those calls adding to these.
    UseContent({FeatureGate("e_feature_skip_its", true)});
    GivePlayer(R"({"flags": {"SkipItIntroDialog_Seen": 1}})");
    StartWithAMonthPlayed();
    // Day 1161 is the one that the month leaves unfinished. With it and today complete, no seeded
    // day is left half played.
    GivePlayer(fmt::format(R"({{"dailyChallengeState": {{"dayStates": {{{}, {}}}}}}})",
                           DayState(Today, true, 3, 5, 90'000), DayState(1161, true, 1, 5, 41'000)));
    RunFor(16s);
    ServiceLocator::UI->ActiveScene->ShowScreen(MainScene::DailyChallengeCalendarScreenViewId);
    RunFor(2s);
    Picture("start");
    PictureTheEnd();
}

/// A German month of six weeks, counted from Monday, leaves the chest bar below the fold. Scrolled to its end, the
/// screen shows the bar whole, clear of the play button and of the ticket's badge over its corner, in each shape of
/// window.
TEST_F(DailyCalendarGallery, TheChestBarShowsWholeAboveThePlayButtonAtTheScrollsEnd) {
    // 1 March 2026 is a Sunday. Counted from Monday it fills a row alone, then come the 2nd, 9th,
    // 16th, 23rd and 30th: six rows, where a count from Sunday needs five.
    UseLanguage("de");
    UseContent({FeatureGate("e_feature_skip_its", true)});
    GivePlayer(R"({"flags": {"SkipItIntroDialog_Seen": 1}})");
    StartWithAMonthPlayed();
    GivePlayer(fmt::format(R"({{"dailyChallengeState": {{"dayStates": {{{}, {}}}}}}})",
                           DayState(Today, true, 3, 5, 90'000), DayState(1161, true, 1, 5, 41'000)));
    RunFor(16s);
    ServiceLocator::UI->ActiveScene->ShowScreen(MainScene::DailyChallengeCalendarScreenViewId);
    RunFor(2s);
    // The same width comes with two heights, and the same height with two widths, so both a short
    // and a wide screen are tried.
    for (const auto& [width, height] : {std::pair{540, 960}, {720, 960}, {540, 1200}}) {
        SCOPED_TRACE(fmt::format("{} by {}", width, height));
        Window::Resize(width, height);
        RunFor(1s);
        // Looked up again after each resize, so the checks don't lean on a view from the former
        // layout.
        const auto scroller = WaitFor("DailyMetaScreenView").GetComponentInChildren<ScrollView>();
        ASSERT_TRUE(scroller);
        scroller->SetNormalizedPosition(1);
        RunFor(0.5s);
        // y runs up: a bottom edge is the rectangle's Min.
        const Rect bar = WaitFor("chestBar").WorldRect();
        // The rectangles are read after the scroll has come to its end, since scrolling moves the
        // bar.
        const Rect badge = WaitFor("playAdPay").WorldRect();
        const Rect view = scroller->WorldRect();
        // A badge without height would let the last check pass without proving anything.
        ASSERT_GT(badge.Size.Y, 0) << "the ticket's badge shows";
        // Half a unit is allowed for rounding: with the view's foot at 100, a bar at 99.6 passes
        // and one at 99.4 fails. The badge check below has no such slack.
        EXPECT_GE(bar.Min.Y + 0.5f, view.Min.Y) << "the bar runs under the scroll's foot";
        EXPECT_LE(bar.Max().Y, view.Max().Y + 0.5f) << "the bar runs over the scroll's top";
        EXPECT_GT(bar.Min.Y, badge.Max().Y) << "the badge covers the bar's foot";
    }
    // The loop ends at 540 by 1200, so the gallery's own size is put back.
    UseGallerySize();
}

TEST_F(DailyCalendarGallery, DailyChallengeMetaReplayDialogWithATicket) {
    UseContent({FeatureGate("e_feature_skip_its", true)});
    GivePlayer(R"({"flags": {"SkipItIntroDialog_Seen": 1}})");
    StartWithAMonthPlayed();
    RunFor(16s);
    // Day 1163 is in the past and has no state in the seeded month.
    WrapErrors(DailyChallengeMetaReplayDialog::Display(Today - 2));
}

TEST_F(DailyCalendarGallery, DailyChallengeCompleteOverlay) {
    StartWithAMonthPlayed();
    auto& overlay = AddOverlay<DailyChallengeCompleteOverlay>("UI/MatchEnd/DailyChallengeCompleteOverlay");
    game::GenericGrantsCommandResult result;
    *result.add_grants() = MakeResourceGrant(KnownETs::Coins, 10);
    // The result is built by hand, so the overlay shows ten coins without a command having granted
    // them.
    overlay.Display(result);
    RunFor(2s);
    Picture("rewards");
    TapOn("collectButton");
    RunFor(3s);
}

TEST_F(DailyCalendarGallery, DailyChallengeMetaCompleteOverlay) {
    StartWithAMonthPlayed();
    auto& overlay = AddOverlay<DailyChallengeMetaCompleteOverlay>("UI/MatchEnd/DailyChallengeMetaCompleteOverlay");
    // A day with words in slots 0, 1, 3 and 4: slot 2 stays out of the map, so the overlay meets a
    // gap in the middle and not a short list.
    game::DailyChallengeGameState day;
    day.set_day_index(Today);
    day.set_stars_earned(2);
    (*day.mutable_current_entered_words())[0] = "alpha";
    (*day.mutable_current_entered_words())[1] = "bravo";
    (*day.mutable_current_entered_words())[3] = "deltas";
    (*day.mutable_current_entered_words())[4] = "echoing";
    overlay.Display(day);
    RunFor(1s);
    Picture("stars");
    RunFor(3s);
}

TEST_F(Gallery, DailyChallengeKeepStreakDialog) {
    WrapErrors(DailyChallengeKeepStreakDialog::Display(12));
}

TEST_F(Gallery, DailyChallengeMetaReplayDialog) {
    // The map's key, the dayIndex and the day passed to Display all have to be 1160 for the dialog
    // to find its stars.
    GivePlayer(
        R"({"dailyChallengeState": {"dayStates": {"1160": {"dayIndex": 1160, "isComplete": true, "starsEarned": 2}}}})");
    WrapErrors(DailyChallengeMetaReplayDialog::Display(1160, [](int) {}));
}

} // namespace
} // namespace glimmer::test
