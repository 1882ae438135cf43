/*
 * Checks when the reminder and landing dialogs ask to be shown, and what the lose dialog draws and
 * reports. The fixture loads the feature with an empty unlock list and creates the manager; the
 * tests then move the clock with PassTime and end runs through commands, because the ShouldDisplay
 * answers follow from the player's record and the time.
 */
#include "commands/pickprize/PickPrizeCommands.h"
#include "content/KnownETs.h"
#include "meta/pickprize/PickPrizeManager.h"
#include "support/Finger.h"
#include "support/game/Grants.h"
#include "support/game/UITest.h"
#include "ui/pickprize/PickPrizeDialogs.h"

namespace glimmer::test {
namespace {

using namespace std::chrono_literals;
using namespace testing;

constexpr int Game = PickPrizeManager::Etid;

/// The game unlocked for everyone.
class PickPrizeDialogTest : public UITest {
protected:
    PickPrizeDialogTest() {
        UseContent({R"({"entityTemplateId": "e_feature_pick_prize", "components": {"feature": {"requirements":
            {"unlock": []}}}})"});
        ServiceLocator::PickPrize.Emplace();
    }

    // Picks at stage 0 and then exits, so the record holds an ended run when this returns, without
    // a dialog having been opened.
    static void EndARun() {
        Run(PickPrizeCommand::Create({.Etid = Game, .Stage = 0}));
        Run(PickPrizeExitCommand::Create({.Etid = Game}));
    }
};

TEST_F(PickPrizeDialogTest, TheReminderWaitsFourHoursIntoARunAndNeverCoversAnotherDialog) {
    // This call has an effect that the rest needs: it sets the flag read below. After it 3 h 59
    // min is still too early and 4 h exactly is enough, so the limit is inclusive.
    EXPECT_FALSE(PickPrizeReminderDialog::ShouldDisplay()) << "a new run only arms it";
    EXPECT_EQ(Player().GetFlag(PickPrizeReminderDialog::FlagKey, -1), 1);
    PassTime(3h + 59min);
    EXPECT_FALSE(PickPrizeReminderDialog::ShouldDisplay());
    PassTime(1min);
    EXPECT_TRUE(PickPrizeReminderDialog::ShouldDisplay());

    // The reminder is due by now, so only the open tutorial can make it answer false; once the
    // tutorial closes it answers true again.
    const Task<bool> tutorial = PickPrizeTutorialDialog::Display();
    WaitFor("PickPrizeTutorialDialog");
    EXPECT_FALSE(PickPrizeReminderDialog::ShouldDisplay());
    TapOn("PickPrizeTutorialDialog/okButton");
    EXPECT_TRUE(Await(tutorial));
    EXPECT_TRUE(PickPrizeReminderDialog::ShouldDisplay());

    EndARun();
    EXPECT_FALSE(PickPrizeReminderDialog::ShouldDisplay()) << "a run has ended in this cycle";
}

TEST_F(PickPrizeDialogTest, TheLandingPopsUpOnceForEachRun) {
    EXPECT_TRUE(PickPrizeLandingDialog::ShouldDisplay());
    PickPrizeLandingDialog::SetSeen();
    EXPECT_FALSE(PickPrizeLandingDialog::ShouldDisplay());
    EndARun();
    // The wait is taken from the loaded component, and the extra second puts the clock past its
    // end, where a run with a new id is no longer covered by SetSeen.
    PassTime(std::chrono::seconds(PickPrizeManager::Component().cooldown()) + 1s);
    EXPECT_TRUE(PickPrizeLandingDialog::ShouldDisplay()) << "the next run has the next id";
}

TEST_F(PickPrizeDialogTest, TheLoseDialogRowsThePrizesAndCountsADecline) {
    std::vector<game::Grant> prizes;
    // Seven prizes fill one row of four and leave three over, so the check sees both a full row
    // and a partial one.
    for (int amount = 1; amount <= 7; ++amount) {
        prizes.push_back(MakeGrant(game::ResourceGrant, KnownETs::ResourceTileUpgrade, amount));
    }
    const Task<bool> lose = PickPrizeLoseDialog::Display(prizes);
    GameObject& rows = WaitFor("PickPrizeLoseDialog/rewardContainer");
    RunFor(0.5s);
    std::vector<std::size_t> perRow;
    for (const Ref<GameObject>& row : rows.Children()) {
        perRow.push_back(FindAll("image", *row).size());
    }
    EXPECT_THAT(perRow, ElementsAre(4u, 3u)) << "the layout's four to a row";

    TapOn("PickPrizeLoseDialog/declineButton");
    EXPECT_FALSE(Await(lose));
    EXPECT_THAT(_stats.Of(StatsAction::pap_pay_to_continue),
                ElementsAre(Contains(Pair(StatsProp::accepted, StatValue(false)))));
}

} // namespace
} // namespace glimmer::test
