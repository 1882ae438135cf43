#include "services/social/PersonalInviteLinkManager.h"
#include "support/game/Widgets.h"
#include "ui/social/ShareDialog.h"

namespace glimmer::test {
namespace {

class ShareDialogTest : public UITest {
protected:
    ShareDialogTest() {
        UseOfflineSocial();
        ServiceLocator::PersonalInviteLinkManager.Emplace();
    }

    /// Opens the dialog from `source`, taps the buttons given, and closes it with the back key. What its task answered.
    static std::optional<bool> ShareThrough(const std::string& source, std::vector<std::string> buttons) {
        const Task<bool> shared = ShareDialog::Display(source);
        WaitFor("ShareDialog");
        for (const std::string& button : buttons) {
            TapOn("ShareDialog/" + button);
            // The dialog stays for another way.
            EXPECT_TRUE(IsShowing("ShareDialog")) << button;
        }
        PressBack();
        if (!RunUntil([&] { return shared.IsCompleted(); }, 5s)) {
            return std::nullopt;
        }
        return Await(shared);
    }
};

// The count says where the dialog was opened and the last way the player chose; a dialog left untouched counts
// nothing. Either way the caller hears true.
TEST_F(ShareDialogTest, CountsTheWayChosenOnceItClosesAndNothingWhenNoneWas) {
    EXPECT_EQ(ShareThrough("lobby", {}), true);
    EXPECT_TRUE(_stats.Of(StatsAction::view_share).empty());

    EXPECT_EQ(ShareThrough("friends", {"textButton", "emailButton"}), true);
    ASSERT_EQ(_stats.Of(StatsAction::view_share).size(), 1u);
    const StatsProperties& counted = _stats.Of(StatsAction::view_share)[0];
    EXPECT_EQ(counted.at(StatsProp::source), StatValue("friends"));
    EXPECT_EQ(counted.at(StatsProp::accepted), StatValue(true));
    EXPECT_EQ(counted.at(StatsProp::type), StatValue("email"));

    EXPECT_EQ(ShareThrough("settings", {"moreButton"}), true);
    ASSERT_EQ(_stats.Of(StatsAction::view_share).size(), 2u);
    EXPECT_EQ(_stats.Of(StatsAction::view_share)[1].at(StatsProp::type), StatValue("more"));
}

} // namespace
} // namespace glimmer::test
