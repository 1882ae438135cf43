/*
 * Checks when the low-gems and ticket prompts may show, mostly through tables of players placed on
 * either side of a limit. The fixture writes gems, tickets, counters and timers into one shared
 * player record, then asks the gates for a yes or no. What the gates read is also what their count
 * commands write, so other tests run those commands and move the clock to see a window open, fill
 * and expire. Because the record outlives each row, a row must erase the timer it does not set.
 */
#include "support/game/CommandTest.h"

#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "monetization/prompts/PromptGates.h"

#include <fmt/format.h>

namespace glimmer::test {
namespace {

/// The rules of the prompts for a player short of gems and of the ad-skip tickets, on a player past the first games.
class OfferPromptRules : public CommandTest {
protected:
    // Later GivePlayer calls change only the fields they name, so these twelve games hold while a
    // test varies gems, tickets or counters.
    OfferPromptRules() { GivePlayer(R"({"playerStats": {"gamesPlayed": 12}})"); }

    static void GiveGems(int gems) { GivePlayer(fmt::format(R"({{"wallet": {{"92653": {}}}}})", gems)); }
    static void GiveTickets(int tickets) { GivePlayer(fmt::format(R"({{"wallet": {{"98035": {}}}}})", tickets)); }
    // The timer is written as an absolute time in Unix seconds, so a negative offset gives one
    // that has already passed.
    static void SetTimer(const char* name, Seconds fromNow) {
        GivePlayer(fmt::format(R"({{"clientTimers": {{"{}": "{}"}}}})", name,
                               ToUnixSeconds(Now() + TimeSpan::FromSeconds(fromNow.count()))));
    }
    static void SetCounter(const char* name, int value) {
        GivePlayer(fmt::format(R"({{"counters": {{"{}": {}}}}})", name, value));
    }
    // Takes the list by value because each command is moved into Run.
    static void RunAll(std::vector<game::PlayerCommand> commands) {
        for (game::PlayerCommand& command : commands) {
            Run(std::move(command));
        }
    }
};

TEST_F(OfferPromptRules, TheLowGemsWindowAllowsThreePromptsADayBelowTwentyGems) {
    struct Case {
        int Gems;
        int Shown;
        std::optional<Seconds> WindowOpened; // ago
        bool Passes;
    };
    // Nineteen gems pass and twenty do not. A full count of three blocks for 23 h but no longer at
    // exactly 24 h; with no window at all it still blocks.
    const Case cases[] = {
        {19, 2, 1h, true},   {20, 0, std::nullopt, false}, {20, 2, 1h, false},           {0, 0, std::nullopt, true},
        {19, 3, 23h, false}, {19, 3, 24h, true},           {19, 3, std::nullopt, false},
    };
    for (const Case& c : cases) {
        GiveGems(c.Gems);
        SetCounter(LowGemsPrompts::Counter_Shown, c.Shown);
        // Without this, a row that has no window would inherit the timer of the row before.
        Record().mutable_client_timers()->erase(LowGemsPrompts::Timer_Window);
        if (c.WindowOpened) {
            // The table holds how long ago the window opened, hence the minus sign.
            SetTimer(LowGemsPrompts::Timer_Window, -*c.WindowOpened);
        }
        EXPECT_EQ(LowGemsPrompts::IsShortOfGemsWithRoom(), c.Passes)
            << c.Gems << " gems, " << c.Shown << " shown, window " << (c.WindowOpened ? c.WindowOpened->count() : -1);
    }
}

TEST_F(OfferPromptRules, AShownPromptCountsInItsWindowOrOpensANewOne) {
    RunAll(LowGemsPrompts::CountShown());
    EXPECT_EQ(Player().GetCounterValue(LowGemsPrompts::Counter_Shown), 1);
    const DateTime opened = *Player().TryGetTimerDateTime(LowGemsPrompts::Timer_Window);

    // Still inside the first day: the count rises, but the window keeps its start, so later
    // prompts cannot stretch it.
    PassTime(23h);
    RunAll(LowGemsPrompts::CountShown());
    EXPECT_EQ(Player().GetCounterValue(LowGemsPrompts::Counter_Shown), 2);
    EXPECT_EQ(*Player().TryGetTimerDateTime(LowGemsPrompts::Timer_Window), opened);

    // 23 h + 1 h reaches the full day, so this prompt opens a new window and the count restarts at
    // 1 instead of going to 3.
    PassTime(1h);
    RunAll(LowGemsPrompts::CountShown());
    EXPECT_EQ(Player().GetCounterValue(LowGemsPrompts::Counter_Shown), 1);
    // Compared in whole seconds, the precision in which timers are stored.
    EXPECT_EQ(ToUnixSeconds(*Player().TryGetTimerDateTime(LowGemsPrompts::Timer_Window)), ToUnixSeconds(Now()));
}

TEST_F(OfferPromptRules, PayersMayGetThePerfectDealAndOthersTheVideoTwoDaysAfterInstalling) {
    struct Case {
        int SpentCents;
        int Gems;
        Seconds SinceInstall;
        std::optional<Seconds> HeldBackFor;
        bool PerfectDeal;
        bool Video;
    };
    // A single cent spent makes a payer. Payers get the deal below 10 gems and never the video;
    // the others get the video below 15 gems from 48 h on. A hold-back blocks either one while it
    // lies ahead, and 0 s no longer counts as ahead.
    const Case cases[] = {
        {499, 9, 100h, std::nullopt, true, false},
        {499, 10, 100h, std::nullopt, false, false},
        {1, 5, 100h, -1s, true, false},
        {499, 5, 100h, 1h, false, false},
        {0, 5, 47h, std::nullopt, false, false},
        {0, 5, 48h, std::nullopt, false, true},
        {0, 14, 48h, std::nullopt, false, true},
        {0, 15, 48h, std::nullopt, false, false},
        {0, 5, 48h, 30min, false, false},
        {0, 5, 48h, 0s, false, true},
    };
    for (const Case& c : cases) {
        GiveGems(c.Gems);
        Record().set_lifetime_spend_cents(c.SpentCents);
        *Record().mutable_install_date() = ToTimestamp(Now() - TimeSpan::FromSeconds(c.SinceInstall.count()));
        Record().mutable_client_timers()->erase(LowGemsPrompts::Timer_NotBefore);
        if (c.HeldBackFor) {
            SetTimer(LowGemsPrompts::Timer_NotBefore, *c.HeldBackFor);
        }
        const std::string which =
            fmt::format("{} cents, {} gems, {} h installed", c.SpentCents, c.Gems, c.SinceInstall.count() / 3600);
        EXPECT_EQ(LowGemsPrompts::ShouldShowPerfectDeal(), c.PerfectDeal) << which;
        EXPECT_EQ(LowGemsPrompts::ShouldShowRewardedVideo(), c.Video) << which;
    }
}

TEST_F(OfferPromptRules, PromptsOfLockedFeaturesNeverShow) {
    // Replaces the twelve games of the fixture. Gems and spending are then set within the range
    // the deal accepts, so that the lock is what decides.
    GivePlayer(R"({"playerStats": {"gamesPlayed": 1}})");
    GiveGems(0);
    Record().set_lifetime_spend_cents(499);
    EXPECT_FALSE(LowGemsPrompts::ShouldShow(KnownETs::FeatureLowGemsOfferPrompt));
    EXPECT_FALSE(LowGemsPrompts::ShouldShowPerfectDeal());
    EXPECT_FALSE(SkipItsPrompts::CanShowOffer());
    EXPECT_FALSE(SkipItsPrompts::ShouldShowIntro());
}

TEST_F(OfferPromptRules, TheTicketOfferShowsFourTimesEightHoursApartAndNeverAfterAPurchase) {
    SetVariant("feature_skip_its", 1);
    struct Case {
        int Counter;
        int Tickets;
        std::optional<Seconds> NextAt; // from now
        bool Shows;
    };
    // A ticket in the wallet prevents only the first offer: counter 0 with one ticket fails,
    // counter 1 with one ticket passes. After that the timer decides, open from the very second it
    // names, until a counter of 4 ends the offers for good.
    const Case cases[] = {
        {0, 0, std::nullopt, true}, {0, 1, std::nullopt, false}, {1, 1, -1s, true},  {1, 0, 1s, false},
        {1, 0, 0s, true},           {3, 0, -1h, true},           {4, 0, -1h, false}, {4, 0, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SetCounter(SkipItsPrompts::CounterKey, c.Counter);
        GiveTickets(c.Tickets);
        Record().mutable_client_timers()->erase(SkipItsPrompts::TimerKey);
        if (c.NextAt) {
            SetTimer(SkipItsPrompts::TimerKey, *c.NextAt);
        }
        EXPECT_EQ(SkipItsPrompts::CanShowOffer(), c.Shows) << "counter " << c.Counter << ", tickets " << c.Tickets;
    }

    SetCounter(SkipItsPrompts::CounterKey, 0);
    GiveTickets(0);
    // Counting raises the counter and sets the next time, which closes the gate at once.
    RunAll(SkipItsPrompts::CountOfferShown());
    EXPECT_EQ(Player().GetCounterValue(SkipItsPrompts::CounterKey), 1);
    EXPECT_FALSE(SkipItsPrompts::CanShowOffer());
    // Lands exactly on the next allowed time, which already passes, like the 0 s row above.
    PassTime(8h);
    EXPECT_TRUE(SkipItsPrompts::CanShowOffer());
}

TEST_F(OfferPromptRules, TheTicketIntroShowsOnceTheFeatureIsOn) {
    EXPECT_FALSE(SkipItsPrompts::ShouldShowIntro());
    // The ticket test above uses variant 1; variant 2 turns the feature on as well.
    SetVariant("feature_skip_its", 2);
    EXPECT_TRUE(SkipItsPrompts::ShouldShowIntro());
    // The flag alone silences the intro, although the feature stays on.
    GivePlayer(R"({"flags": {"SkipItIntroDialog_Seen": 1}})");
    EXPECT_FALSE(SkipItsPrompts::ShouldShowIntro());
}

} // namespace
} // namespace glimmer::test
