/*
 * Puts messages of chosen ages into a fresh MOTD manager, shows the dialog through the UI and
 * checks what appears on screen and what is left behind. The effects are read from the player's
 * record, the gem balance, the URL opener's event and the recorded stats. Messages have to be
 * added before the dialog is displayed, and the short runs after each wait let it settle before
 * anything is checked.
 */
#include "base/ServiceLocator.h"
#include "common/Timestamps.h"
#include "content/motd/MOTDManager.h"
#include "platform/UrlOpener.h"
#include "support/game/UITest.h"
#include "ui/motd/MOTDDialog.h"

namespace glimmer::test {
namespace {

class MOTDDialogTest : public UITest {
protected:
    MOTDDialogTest() {
        *Record().mutable_install_date() = ToTimestamp(Now().AddDays(-30));
        ServiceLocator::MOTDs.Emplace();
    }

    /// A message that went live `daysAgo`, with the given members.
    static void Add(int id, int daysAgo, const std::string& members = "") {
        // These are defaults: update() overwrites a key that the members name again and adds the
        // others. With no members the parsed text is "{}" and the defaults stand.
        Json message{{"Id", id}, {"LiveDate", ToUnixSeconds(Now().AddDays(-daysAgo))}, {"Template", "Body"}};
        message.update(ParseJson("{" + members + "}"));
        ServiceLocator::MOTDs->AddMOTD(MOTD::Parse(message).value());
    }

    static std::vector<std::int64_t> Seen() { return {Record().seen_motds().begin(), Record().seen_motds().end()}; }
};

TEST_F(MOTDDialogTest, SixOfEightMessagesGetPagesNewestFirstAndOnlyThoseAreSeen) {
    // Id and age are the same number, so message 1 is the newest and 7 and 8 are the oldest.
    for (int id = 1; id <= 8; ++id) {
        Add(id, id);
    }
    EXPECT_TRUE(ServiceLocator::MOTDs->HasUnseenMOTD());
    WrapErrors(MOTDDialog::Display());
    WaitFor("MOTDDialog/carousel");
    RunFor(0.5s);
    EXPECT_EQ(FindAll("CarouselDot").size(), 6u);
    // ElementsAre also checks the order: ids are recorded newest first, and 7 and 8, which got no
    // page, stay out of the record. Even so, nothing counts as unseen afterwards.
    EXPECT_THAT(Seen(), testing::ElementsAre(1, 2, 3, 4, 5, 6));
    EXPECT_FALSE(ServiceLocator::MOTDs->HasUnseenMOTD());
}

TEST_F(MOTDDialogTest, APageShowsWhatItsMessageAsksFor) {
    Add(1, 1, R"("ShowPostedOn": false, "RewardOnOpen": true, "ShowRewardsSection": false, "Body": "Hello",
                "Grants": [{"entity_template_id": "e_resource_gems", "amount": 5}], "ActionType": "Claim")");
    // Read before the dialog is displayed, because opening it already pays the grant.
    const int gems = Player().GetResourceValue(Etid("e_resource_gems"), Now());
    WrapErrors(MOTDDialog::Display());
    WaitFor("MOTDDialog/bodyText");
    RunFor(0.5s);
    // Paid on opening though its rewards are not shown, so there is nothing left to claim.
    EXPECT_EQ(Player().GetResourceValue(Etid("e_resource_gems"), Now()), gems + 5);
    EXPECT_EQ(VisibleText(WaitFor("FlyUpText")), "5\n") << "what the opening paid rises into view";
    EXPECT_FALSE(IsShowing("MOTDDialog/rewardsSection"));
    EXPECT_FALSE(IsShowing("MOTDDialog/postedOnText"));
    EXPECT_FALSE(IsShowing("MOTDDialog/actionButton"));
    EXPECT_FALSE(IsShowing("MOTDDialog/backButton") || IsShowing("CarouselDot"));
}

TEST_F(MOTDDialogTest, TheLinkButtonOpensItsLinkAndIsCounted) {
    Add(1, 1, R"("ActionType": "URL", "ActionText": "Read more", "ActionUrl": "https://quillfen.example/news")");
    std::vector<std::string> opened;
    UrlOpener::Opened.Subscribe(ServiceLocator::MOTDs.Get(), [&](const std::string& url) { opened.push_back(url); });
    WrapErrors(MOTDDialog::Display());
    WaitFor("MOTDDialog/actionButton");
    EXPECT_THAT(VisibleText(), testing::HasSubstr("Read more"));
    TapOn("MOTDDialog/actionButton");
    EXPECT_THAT(opened, testing::ElementsAre("https://quillfen.example/news"));
    // An assertion rather than an expectation, since the lines below index the first entry.
    ASSERT_EQ(_stats.Of(StatsAction::motd_click).size(), 1);
    EXPECT_EQ(_stats.Of(StatsAction::motd_click)[0].at(StatsProp::action_url),
              StatValue("https://quillfen.example/news"));
    EXPECT_EQ(_stats.Of(StatsAction::motd_click)[0].at(StatsProp::action_type), StatValue("URL"));
}

} // namespace
} // namespace glimmer::test
