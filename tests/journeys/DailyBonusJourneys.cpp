#include "base/GameTime.h"
#include "base/TimeFormat.h"
#include "base/localization/Loc.h"
#include "commands/dailybonus/DailyBonusCommands.h"
#include "common/Culture.h"
#include "common/Text.h"
#include "common/Timestamps.h"
#include "content/KnownETs.h"
#include "engine/ui/StateSwitch.h"
#include "meta/dailybonus/DailyBonusManager.h"
#include "platform/NotificationCenter.h"
#include "platform/StandIn.h"
#include "support/Finger.h"
#include "support/Stepping.h"
#include "support/game/JourneyTest.h"
#include "support/game/Videos.h"
#include "ui/dailybonus/DailyBonusHUDButton.h"
#include "ui/dailybonus/DailyBonusRandomCardsDialog.h"
#include "ui/dailybonus/DailyBonusRvLadderDialog.h"

#include <gmock/gmock.h>
#include <set>

namespace glimmer::test {
namespace {

using namespace testing;

constexpr int MainBonus = KnownETs::MainDailyBonusEtid;

class DailyBonusJourney : public JourneyTest {
protected:
    DailyBonusJourney() {
        KeepFeaturesOff();
        // Five hours behind UTC all year, so that claims open at 14:00 UTC.
        UseTimeZone("America/Bogota");
        // A care package was claimed just now, so that the lobby has none to hand out by itself.
        GivePlayer(fmt::format(R"({{"playerStats": {{"gamesPlayed": 2}}, "gratisAccount": true,
            "subscriberRewards": {{"lastRewardDate": "{}"}}}})",
                               FromUnixTime(Sandbox::StartDate.time_since_epoch().count()).ToIsoString()));
    }

    static DailyBonusManager& Bonuses() { return Player().DailyBonuses(); }
    static const game::DailyBonusRandomCardsPersistentState& Cards() {
        return Bonuses().GetState(MainBonus)->random_cards();
    }
    static int Balance(const game::Grant& card) {
        return Player().GetResourceValue(card.grant_subject_id(), GameTime::Now());
    }

    /// By the daily bonus's button on the lobby's feature bar.
    static void OpenBonus() {
        RunFor(1s);
        TapOn("DailyBonusHUDButton/card");
        WaitFor("DailyBonusRandomCardsDialog");
        RunFor(1s);
    }
    /// The backs that show, in the order of the cards.
    static std::vector<Ref<GameObject>> FaceDownCards() { return FindAll("DailyBonusRandomCardsDialog/hiddenState"); }
    static GameObject& FaceDown(int index) { return *FaceDownCards().at(index); }
    std::optional<DeviceNotification> StartWithTheSecondDaysLateReminder();
};

TEST_F(DailyBonusJourney, EachBonusButtonNamesItsOwnBonusWhileAFreeRewardWaits) {
    SetVariant("daily_bonus_rv_ladder", 1);
    Start();
    RunFor(1s);
    ASSERT_TRUE(Bonuses().HasClaimableFreeReward(MainBonus, GameTime::Now()));
    ASSERT_TRUE(Bonuses().HasClaimableFreeReward(KnownETs::DailyBonusRvLadder, GameTime::Now()));
    // The bonus's button and the ladder's, on the feature bar and in the home tab's VIP place.
    std::set<std::string> captions;
    for (const Ref<DailyBonusHUDButton>& button : Scene::Root().GetComponentsInChildren<DailyBonusHUDButton>()) {
        if (button->ActiveInHierarchy()) {
            captions.insert(VisibleText(*Find("caption", *button)));
        }
    }
    EXPECT_THAT(captions, ElementsAre("Bonus\n", "Rewards\n"));
}

TEST_F(DailyBonusJourney, TwoPicksPayTheFirstCardThenTheSecondAndAThirdIsNotOffered) {
    Start();
    PassTime(1.5h); // 13:30 UTC, 08:30 on the device
    OpenBonus();
    const game::Grant first = Cards().first_card(), second = Cards().second_card();
    ASSERT_NE(first.grant_subject_id(), 0);
    std::vector<std::pair<int, int>> balances{{Balance(first), Balance(second)}};
    const auto note = [&] { balances.emplace_back(Balance(first), Balance(second)); };

    DoubleTapOn(FaceDown(4));
    RunFor(2.5s);
    note();
    EXPECT_THAT(FaceDownCards(), IsEmpty()); // until the second pick is offered
    TapOn("DailyBonusRandomCardsDialog/playAgainSubscriberButton");
    RunFor(2s);
    ASSERT_THAT(FaceDownCards(), SizeIs(8));
    DoubleTapOn(FaceDown(1));
    RunFor(2.5s);
    note();
    EXPECT_THAT(FaceDownCards(), IsEmpty()); // no third pick

    const bool same = first.grant_subject_id() == second.grant_subject_id();
    const auto [firstBefore, secondBefore] = balances.front();
    EXPECT_THAT(balances,
                ElementsAre(Pair(firstBefore, secondBefore),
                            Pair(firstBefore + first.grant_amount(), secondBefore + (same ? first.grant_amount() : 0)),
                            Pair(firstBefore + first.grant_amount() + (same ? second.grant_amount() : 0),
                                 secondBefore + second.grant_amount() + (same ? first.grant_amount() : 0))));
    EXPECT_EQ(Cards().first_card_player_index(), 4);
    EXPECT_EQ(Cards().second_card_player_index(), 1);
    EXPECT_FALSE(Bonuses().HasClaimableReward(MainBonus, GameTime::Now()));
    EXPECT_EQ(GameTime::Now() + Bonuses().TimeUntilClaimable(MainBonus, GameTime::Now()),
              DateTime::Utc(2026, 3, 11, 14));
    TapOn("DailyBonusRandomCardsDialog/closeButton");
    RunFor(1s);
    EXPECT_FALSE(IsShowing("DailyBonusRandomCardsDialog"));

    PassTime(1.5h); // just after 15:00 UTC, 10:00 on the device
    EXPECT_EQ(GameTime::Now() + Bonuses().TimeUntilClaimable(MainBonus, GameTime::Now()),
              DateTime::Utc(2026, 3, 12, 14));
    OpenBonus();
    EXPECT_EQ(ToDateTime(Bonuses().GetState(MainBonus)->state_generation_date()), DateTime::Utc(2026, 3, 11, 14));
    EXPECT_FALSE(Cards().first_card_claimed());
}

// A card turned is kept as it is paid: a kill a moment after the pick leaves the card paid once and the pick taken.
TEST_F(DailyBonusJourney, ACardPickedAMomentBeforeAKillIsPaidOnceAndNotOfferedAgain) {
    Start();
    PassTime(1.5h); // 13:30 UTC, 08:30 on the device
    OpenBonus();
    const game::Grant first = Cards().first_card();
    const int before = Balance(first);
    SaveASecondAgo();
    TapOn(FaceDown(4));
    ASSERT_TRUE(RunUntil([] { return Cards().first_card_claimed(); }));
    KillAMillisecondLater();

    Start();
    RunFor(2s);
    EXPECT_TRUE(Cards().first_card_claimed());
    EXPECT_EQ(Cards().first_card_player_index(), 4);
    EXPECT_EQ(Balance(first), before + first.grant_amount());
}

// A lobby left open past the day's reset deals the new day's cards by itself: on the second and the third day the
// button offers a card again, and the card picked is that day's, paid once, through a kill a moment after the pick.
// Each start is left open until the next day's reset.
TEST_F(DailyBonusJourney, ALobbyLeftOpenPastEachResetPaysThatDaysCardOnceThroughAKill) {
    Start();
    // No care package comes due meanwhile to pay into the same balances.
    Record().set_gratis_account(false);
    PassTime(1.5h); // 13:30 UTC, 08:30 on the device
    for (int day = 0; day < 3; ++day) {
        SCOPED_TRACE(fmt::format("day {}", day + 1));
        if (day > 0) {
            PassTime(24h); // past the next reset, with the lobby open since the day before
            RunFor(2s);
        }
        ASSERT_TRUE(Bonuses().HasClaimableReward(MainBonus, GameTime::Now()));
        OpenBonus();
        EXPECT_EQ(ToDateTime(Bonuses().GetState(MainBonus)->state_generation_date()),
                  DateTime::Utc(2026, 3, 10 + day, 14));
        ASSERT_FALSE(Cards().first_card_claimed());
        const game::Grant card = Cards().first_card();
        const int before = Balance(card);
        SaveASecondAgo();
        TapOn(FaceDown(2));
        ASSERT_TRUE(RunUntil([] { return Cards().first_card_claimed(); }));
        KillAMillisecondLater();

        Start();
        RunFor(2s);
        EXPECT_TRUE(Cards().first_card_claimed());
        EXPECT_EQ(Balance(card), before + card.grant_amount()) << "the day's card, paid once";
        EXPECT_EQ(ToDateTime(Bonuses().GetState(MainBonus)->state_generation_date()),
                  DateTime::Utc(2026, 3, 10 + day, 14));
    }
}

// While a card waits the bonus's button counts the player as eligible once, however often the bar renders it; once the
// day's picks are taken it rests with the short wait on its caption, and a tap tells the whole wait.
TEST_F(DailyBonusJourney, TheButtonCountsEligibilityOnceAndATapInItsCooldownTellsTheWholeWait) {
    Start();
    RunFor(2s);
    EXPECT_THAT(_stats.Of(StatsAction::daily_bonus_eligible), SizeIs(1));

    OpenBonus();
    DoubleTapOn(FaceDown(4));
    RunFor(2.5s);
    TapOn("DailyBonusRandomCardsDialog/playAgainSubscriberButton");
    RunFor(2s);
    DoubleTapOn(FaceDown(1));
    RunFor(2.5s);
    TapOn("DailyBonusRandomCardsDialog/closeButton");
    RunFor(1s);
    ASSERT_FALSE(Bonuses().HasClaimableReward(MainBonus, GameTime::Now()));
    const DailyBonusHUDButton& button = *WaitFor("DailyBonusHUDButton").GetComponent<DailyBonusHUDButton>();
    EXPECT_EQ(WaitFor("DailyBonusHUDButton/stateSwitch").GetComponent<StateSwitch>()->State(), "cooldown");
    EXPECT_EQ(Trim(VisibleText(*Find("DailyBonusHUDButton/caption"))), button.GetTimeDisplayShort());
    EXPECT_FALSE(IsShowing("DailyBonusHUDButton/badge"));

    TapOn("DailyBonusHUDButton/card");
    const std::string wait = button.GetTimeDisplayLong();
    EXPECT_NE(wait, button.GetTimeDisplayShort()) << "with its seconds";
    EXPECT_THAT(VisibleText(WaitFor("AlertDialog")),
                HasSubstr(Loc::alize("daily_bonus_cooldown_body", {{"time", wait}})));
    EXPECT_FALSE(IsShowing("DailyBonusRandomCardsDialog"));
    EXPECT_THAT(_stats.Of(StatsAction::daily_bonus_eligible), SizeIs(1));
}

// The day's reset deals a new set while the dialog waits for the second pick: the card then turned is the new day's
// first, and it shows what it pays.
TEST_F(DailyBonusJourney, APickAfterTheResetShowsAndPaysTheNewDaysCard) {
    Start();
    PassTime(1.5h); // 13:30 UTC, 08:30 on the device
    OpenBonus();
    DoubleTapOn(FaceDown(4));
    RunFor(2.5s);
    const int64_t dealtBefore = Bonuses().GetState(MainBonus)->state_generation_date().seconds();
    PassTime(1h); // 09:30 on the device, past the reset, where the lobby deals the new day's set
    RunFor(1s);
    ASSERT_NE(Bonuses().GetState(MainBonus)->state_generation_date().seconds(), dealtBefore);
    ASSERT_FALSE(Cards().first_card_claimed());
    const game::Grant today = Cards().first_card();
    const int before = Balance(today);

    TapOn("DailyBonusRandomCardsDialog/playAgainSubscriberButton");
    RunFor(2s);
    const Ref<GameObject> picked = FaceDown(1).Parent();
    DoubleTapOn(FaceDown(1));
    RunFor(2.5s);
    EXPECT_EQ(Balance(today), before + today.grant_amount());
    EXPECT_TRUE(Cards().first_card_claimed());
    EXPECT_FALSE(Cards().second_card_claimed());
    EXPECT_EQ(Cards().first_card_player_index(), 1);
    EXPECT_THAT(VisibleText(*Find("amountText", *picked)), HasSubstr(FormatGrouped(today.grant_amount())));
    // The new day's second pick is offered in turn.
    EXPECT_TRUE(IsShowing("DailyBonusRandomCardsDialog/playAgainSubscriberButton"));
}

// The player takes play again at once, where the button is still fading in and before the other cards have turned to
// show what they held: the shuffle deals them face down even so, the second pick pays the second card once, and the
// close button then leaves.
// A rung of the ladder that a video paid for is saved as it pays: a crash a moment later finds it climbed.
TEST_F(DailyBonusJourney, ALadderRungPaidByAVideoOutlivesACrashAMomentAfterIt) {
    SetVariant("daily_bonus_rv_ladder", 1);
    Start();
    RunFor(16s); // videos are offered from 15 s after the start
    const auto climbed = [] {
        const game::DailyBonusState* state = Bonuses().GetState(KnownETs::DailyBonusRvLadder);
        return state ? state->rv_ladder().last_rv_ladder_index_claimed() : -2;
    };
    WrapErrors(DailyBonusRvLadderDialog::Display(KnownETs::DailyBonusRvLadder));
    GameObject& rungs = WaitFor("DailyBonusRvLadderDialog/itemContainer");
    RunFor(1s);
    const int before = climbed();
    SaveASecondAgo();
    TapOn(*rungs.GetComponentsInChildren<DailyBonusRvLadderItem>().at(0));
    TapOn("ConfirmDialog/confirmButton");
    ASSERT_TRUE(RunUntil([&] { return climbed() == before + 1; }));
    KillAMillisecondLater();

    Start();
    EXPECT_EQ(climbed(), before + 1);
}

// The ladder shows each rung as climbed, the next to climb or still ahead, and from the first climb the time until it
// starts again; a chest's rung shows no amount and opens the wooden chest with what it rolled, where a rung of gems or
// coins is celebrated.
TEST_F(DailyBonusJourney, TheLadderShowsItsRungsAndItsResetAsItIsClimbedAndAChestsRungOpensTheWoodenChest) {
    SetVariant("daily_bonus_rv_ladder", 1);
    Start();
    RunFor(16s); // videos are offered from 15 s after the start
    WrapErrors(DailyBonusRvLadderDialog::Display(KnownETs::DailyBonusRvLadder));
    GameObject& container = WaitFor("DailyBonusRvLadderDialog/itemContainer");
    RunFor(1s);
    const auto rung = [&](int index) { return container.GetComponentsInChildren<DailyBonusRvLadderItem>().at(index); };
    const auto looks = [&] {
        std::vector<std::string> states;
        for (const auto& each : container.GetComponentsInChildren<DailyBonusRvLadderItem>()) {
            states.push_back(each->Get<std::string>("look"));
        }
        return states;
    };
    const auto climb = [&](int index) {
        TapOn(*rung(index));
        TapOn("ConfirmDialog/confirmButton");
    };
    EXPECT_THAT(looks(), ElementsAre("current", "next", "next", "next", "next"));
    EXPECT_FALSE(IsShowing("DailyBonusRvLadderDialog/rvLadderTimerContainer"));

    for (int index = 0; index < 3; ++index) {
        climb(index);
        TapOn("IAPCelebrationDialog/clickCatch");
        ASSERT_TRUE(RunUntil([] { return !IsShowing("IAPCelebrationDialog"); }));
    }
    EXPECT_THAT(looks(), ElementsAre("claimed", "claimed", "claimed", "current", "next"));
    const game::DailyBonusRvLadderPersistentState climbed =
        Bonuses().GetState(KnownETs::DailyBonusRvLadder)->rv_ladder();
    const DateTime resets = ToDateTime(climbed.first_rv_ladder_claimed_at()).AddSeconds(86'400);
    RunFor(0.1s);
    EXPECT_TRUE(IsShowing("DailyBonusRvLadderDialog/rvLadderTimerContainer"));
    EXPECT_EQ(Find("DailyBonusRvLadderDialog/rvLadderTimer")->Get<std::string>("text"),
              StringUtils::FormatTime(resets - GameTime::Now(), 2));

    EXPECT_FALSE(Find("rewardAmountLabel", *rung(3))) << "a chest's rung";
    EXPECT_EQ(Find("rewardAmountLabel", *rung(4))->Get<std::string>("text"), FormatTimes(5));
    climb(3);
    EXPECT_EQ(WaitFor("ChestOverlayDialog/chestSwitch").GetComponent<StateSwitch>()->State(), "wood");
    EXPECT_FALSE(IsShowing("IAPCelebrationDialog"));
    for (int tap = 0; tap < 10 && IsShowing("ChestOverlayDialog"); ++tap) {
        RunFor(1s);
        PressBack();
    }
    ASSERT_FALSE(IsShowing("ChestOverlayDialog"));
    EXPECT_THAT(looks(), ElementsAre("claimed", "claimed", "claimed", "claimed", "current"));
}

// A rung that costs a video, tapped before any video is ready, says so and climbs nothing.
TEST_F(DailyBonusJourney, ALadderRungWithNoVideoToShowSaysSoAndStays) {
    SetVariant("daily_bonus_rv_ladder", 1);
    Start();
    WrapErrors(DailyBonusRvLadderDialog::Display(KnownETs::DailyBonusRvLadder));
    GameObject& rungs = WaitFor("DailyBonusRvLadderDialog/itemContainer");
    RunFor(1s);
    const game::DailyBonusState* state = Bonuses().GetState(KnownETs::DailyBonusRvLadder);
    const int before = state ? state->rv_ladder().last_rv_ladder_index_claimed() : -1;
    TapBeforeAnyVideo(*rungs.GetComponentsInChildren<DailyBonusRvLadderItem>().at(0));
    state = Bonuses().GetState(KnownETs::DailyBonusRvLadder);
    EXPECT_EQ(state ? state->rv_ladder().last_rv_ladder_index_claimed() : -1, before);
}

TEST_F(DailyBonusJourney, ALaddersFreeRewardClaimedAMomentBeforeACrashIsKeptAndReportedOnce) {
    SetVariant("daily_bonus_rv_ladder", 1);
    Start();
    RunFor(1s);
    WrapErrors(DailyBonusRvLadderDialog::Display(KnownETs::DailyBonusRvLadder));
    WaitFor("DailyBonusRvLadderDialog/freeItem");
    RunFor(1s);
    ASSERT_TRUE(Bonuses().HasClaimableFreeReward(KnownETs::DailyBonusRvLadder, GameTime::Now()));
    SaveASecondAgo();
    TapOn("DailyBonusRvLadderDialog/freeItem");
    ASSERT_TRUE(RunUntil([this] { return !_stats.Of(StatsAction::daily_bonus_rv_ladder_claimed).empty(); }));
    KillAMillisecondLater();

    Start();
    EXPECT_FALSE(Bonuses().HasClaimableFreeReward(KnownETs::DailyBonusRvLadder, GameTime::Now()))
        << "the free reward was taken";
    EXPECT_THAT(_stats.Of(StatsAction::daily_bonus_rv_ladder_claimed), SizeIs(1));
}

TEST_F(DailyBonusJourney, PlayingAgainByAnAdAtOnceLeavesASecondPickThatPaysOnceAndCloses) {
    Start();
    Player().Record().set_gratis_account(false);
    PassTime(1.5h);
    OpenBonus();
    const game::Grant first = Cards().first_card(), second = Cards().second_card();
    const bool same = first.grant_subject_id() == second.grant_subject_id();
    const int firstBefore = Balance(first), secondBefore = Balance(second);
    // The play-again button takes the place of the prompt to pick.
    const Vector2 playAgain = WaitFor("DailyBonusRandomCardsDialog/bottomSectionPick").WorldRect().Center();

    TapOn(FaceDown(4));
    RunFor(0.4s);
    ASSERT_THAT(FaceDownCards(), SizeIs(8)); // the others have not turned yet
    TapAt(playAgain);
    TapOn("ConfirmDialog/confirmButton");
    RunFor(3s);
    EXPECT_EQ(Balance(first), firstBefore + first.grant_amount());
    ASSERT_THAT(FaceDownCards(), SizeIs(8));
    EXPECT_TRUE(IsShowing("DailyBonusRandomCardsDialog/bottomSectionPick"));
    EXPECT_FALSE(IsShowing("DailyBonusRandomCardsDialog/closeButton")); // not before the second reveal
    DoubleTapOn(FaceDown(0));
    RunFor(2.5s);

    EXPECT_THAT(FaceDownCards(), IsEmpty());
    EXPECT_EQ(Balance(first), firstBefore + first.grant_amount() + (same ? second.grant_amount() : 0));
    EXPECT_EQ(Balance(second), secondBefore + second.grant_amount() + (same ? first.grant_amount() : 0));
    EXPECT_TRUE(Cards().second_card_claimed());
    EXPECT_EQ(Cards().first_card_player_index(), 4);
    EXPECT_EQ(Cards().second_card_player_index(), 0);
    EXPECT_FALSE(IsShowing("DailyBonusRandomCardsDialog/bottomSectionPick"));
    EXPECT_TRUE(IsShowing("DailyBonusRandomCardsDialog/bottomSectionOver"));
    TapOn("DailyBonusRandomCardsDialog/closeButton");
    RunFor(1s);
    EXPECT_FALSE(IsShowing("DailyBonusRandomCardsDialog"));
}

// A card that is shuffled sweeps to the pack and back on a bend: when it has come half of the height of the way it has
// come only a tenth of its width, and it lands where it set off.
TEST_F(DailyBonusJourney, AShuffledCardSweepsToThePackAndBackOnABend) {
    Start();
    PassTime(1.5h);
    OpenBonus();
    const Vector2 pack = WaitFor("DailyBonusRandomCardsDialog/shufflePoint").WorldPosition();
    DailyBonusRandomCard& card = *FaceDown(0).Parent()->GetComponent<DailyBonusRandomCard>();
    const Vector2 rest = card.WorldPosition();
    ASSERT_GT(std::abs(pack.X - rest.X), 100);
    ASSERT_GT(std::abs(pack.Y - rest.Y), 100);

    // The share of the width covered where the track crosses half of the height, between the two frames around it.
    const auto acrossAtHalfHeight = [&card](Vector2 from, Vector2 to) {
        const auto share = [](float start, float end, float at) { return (at - start) / (end - start); };
        std::optional<float> across;
        Vector2 before = card.WorldPosition();
        for (int frame = 0; frame < 30; ++frame) {
            RunFrames(1);
            const Vector2 now = card.WorldPosition();
            const float upBefore = share(from.Y, to.Y, before.Y), upNow = share(from.Y, to.Y, now.Y);
            if (!across && upBefore < 0.5f && upNow >= 0.5f) {
                const float x = before.X + (now.X - before.X) * share(upBefore, upNow, 0.5f);
                across = share(from.X, to.X, x);
            }
            before = now;
        }
        return across.value_or(-1);
    };
    card.FlyToPoint(*Find("DailyBonusRandomCardsDialog/shufflePoint"), 0);
    EXPECT_NEAR(acrossAtHalfHeight(rest, pack), 0.1, 0.05);
    EXPECT_NEAR(card.WorldPosition().X, pack.X, 1);
    EXPECT_NEAR(card.WorldPosition().Y, pack.Y, 1);

    card.ResetBackToOrigin(0);
    EXPECT_NEAR(acrossAtHalfHeight(pack, rest), 0.1, 0.05);
    EXPECT_NEAR(card.WorldPosition().X, rest.X, 1);
    EXPECT_NEAR(card.WorldPosition().Y, rest.Y, 1);
}

/// The reminder with the link, as the phone scheduled it when the game was left.
std::optional<DeviceNotification> ScheduledWithLink(std::string_view link) {
    for (const auto& [id, notification] : StandIn<DesktopNotificationCenter>().Scheduled) {
        if (notification.IntentData.find(fmt::format(R"("link":"{}")", link)) != std::string::npos) {
            return notification;
        }
    }
    return std::nullopt;
}

/// A player whose first-time match began yesterday at noon, a minute after a start: the second day's late reminder as
/// the phone scheduled it.
std::optional<DeviceNotification> DailyBonusJourney::StartWithTheSecondDaysLateReminder() {
    GivePlayer(fmt::format(R"({{"clientTimers": {{"ftue_notif_daily_bonus": {}}}}})",
                           ToUnixSeconds(DateTime::Utc(2026, 3, 10, 12))));
    Start();
    Suspend(1min);
    return ScheduledWithLink("fndb_d2_insist");
}

// A reminder's reward is saved with its mark before it is reported and shown: a kill as its chest opens, and the same
// reminder opened again, leave its swaps given and the claim reported once.
TEST_F(DailyBonusJourney, AReminderRewardOpenedAMomentBeforeAKillIsPaidAndReportedOnce) {
    SetVariant("ftue_reward_notifs", 1);
    const auto reminder = StartWithTheSecondDaysLateReminder();
    ASSERT_TRUE(reminder);
    StandIn<DesktopNotificationCenter>().OpenedWith = reminder->IntentData;
    Relaunch(26h);
    WaitFor("DailyBonusChestOverlayDialog");
    ASSERT_EQ(Player().GetExpiringUnits(KnownETs::ResourceSwap, GameTime::Now()).Count, 3);
    KillAMillisecondLater();

    StandIn<DesktopNotificationCenter>().OpenedWith = reminder->IntentData;
    Start();
    RunFor(3s);
    EXPECT_EQ(Player().GetFlag("fndb_d2"), 1);
    EXPECT_EQ(Player().GetExpiringUnits(KnownETs::ResourceSwap, GameTime::Now()).Count, 3);
    EXPECT_EQ(_stats.Of(StatsAction::reward_push_notification_accepted).size(), 1u);
}

TEST_F(DailyBonusJourney, TheSecondDaysLateReminderGivesItsSwapsForADayAndItsGemsOnce) {
    SetVariant("ftue_reward_notifs", 1);
    const auto reminder = StartWithTheSecondDaysLateReminder();
    ASSERT_TRUE(reminder);
    EXPECT_NEAR(static_cast<double>(std::chrono::system_clock::to_time_t(reminder->FireTime)),
                static_cast<double>(ToUnixSeconds(DateTime::Utc(2026, 3, 12, 13))), 1.0);
    EXPECT_TRUE(ScheduledWithLink("fndb_d3"));
    EXPECT_FALSE(ScheduledWithLink("fndb_d1"));

    const int gems = Player().GetCoins(GameTime::Now());
    StandIn<DesktopNotificationCenter>().OpenedWith = reminder->IntentData;
    Relaunch(26h);
    WaitFor("DailyBonusChestOverlayDialog");
    EXPECT_EQ(Player().GetFlag("fndb_d2"), 1);
    EXPECT_EQ(Player().GetCoins(GameTime::Now()), gems + 10);
    const ExpiringUnits swaps = Player().GetExpiringUnits(KnownETs::ResourceSwap, GameTime::Now());
    EXPECT_EQ(swaps.Count, 3);
    // A day from the claim, a few seconds into the launch.
    EXPECT_THAT((swaps.LastExpiration - GameTime::Now()).TotalSeconds(), AllOf(Gt(86'340), Le(86'400)));
    EXPECT_THAT(_stats.Of(StatsAction::reward_push_notification_accepted),
                ElementsAre(StatsProperties{{StatsProp::day, 2}, {StatsProp::type, "insist"}}));
    TapOn("openButton");
    RunFor(3s);

    // The day's own reminder, opened afterwards, gives nothing more, and the lobby goes on with its own prompts.
    StandIn<DesktopNotificationCenter>().OpenedWith = R"({"link": "fndb_d2"})";
    Relaunch(1h);
    RunFor(3s);
    EXPECT_FALSE(IsShowing("DailyBonusChestOverlayDialog"));
    EXPECT_THAT(_stats.Of(StatsAction::reward_push_notification_accepted), SizeIs(1));
    EXPECT_EQ(Player().GetExpiringResourceValue(KnownETs::ResourceSwap, GameTime::Now().AddSeconds(86400)), 0);
    EXPECT_THAT(_stats.Of(StatsAction::interstitial_planner_prompt),
                Contains(Contains(std::pair(StatsProp::interstitial_planner_context, StatValue("lobby_auto_pop")))));
}

// The day's reward is kept before it is reported: a crash a moment after the chest shows neither loses the reward
// nor has the day's other reminder give it, and report it, a second time.
TEST_F(DailyBonusJourney, ADaysRewardClaimedAMomentBeforeACrashIsKeptAndReportedOnce) {
    SetVariant("ftue_reward_notifs", 1);
    GivePlayer(fmt::format(R"({{"clientTimers": {{"ftue_notif_daily_bonus": {}}}}})",
                           ToUnixSeconds(DateTime::Utc(2026, 3, 10, 12))));
    Start();
    StandIn<DesktopNotificationCenter>().OpenedWith = R"({"link": "fndb_d2_insist"})";
    Relaunch(26h);
    WaitFor("DailyBonusChestOverlayDialog");
    KillAMillisecondLater();

    StandIn<DesktopNotificationCenter>().OpenedWith = R"({"link": "fndb_d2"})";
    Start();
    RunFor(3s);
    EXPECT_FALSE(IsShowing("DailyBonusChestOverlayDialog"));
    EXPECT_EQ(Player().GetFlag("fndb_d2"), 1);
    EXPECT_EQ(Player().GetExpiringUnits(KnownETs::ResourceSwap, GameTime::Now()).Count, 3);
    EXPECT_THAT(_stats.Of(StatsAction::reward_push_notification_accepted), SizeIs(1));
}

} // namespace
} // namespace glimmer::test
