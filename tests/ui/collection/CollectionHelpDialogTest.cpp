/*
 * Opens the collection help and compares the amounts that it shows with the increases of the
 * tuning. The visible labels are read in the order of the scene and matched with the levels from 2
 * upwards.
 */
#include "ui/dialogs/prompts/CollectionHelpDialog.h"

#include "commands/economy/CollectionLevelManager.h"
#include "common/Culture.h"
#include "engine/ui/TextLabel.h"
#include "support/Finger.h"
#include "support/Stepping.h"
#include "support/game/UITest.h"

namespace glimmer::test {
namespace {

using CollectionHelp = UITest;

// The tuning's first increase is what buying a tile earns; the help lists the upgrades, the first of them to level 2.
TEST_F(CollectionHelp, EachRowShowsWhatTheUpgradeToItsLevelAdds) {
    const auto& increases = StartTileCollection().CollectionLevelTuning().collection_level_increases();
    ASSERT_GT(increases.size(), 1);
    ASSERT_NE(increases[0], increases[1]) << "the content must tell a purchase from the first upgrade";
    WrapErrors(CollectionHelpDialog::Display(false));
    std::vector<std::string> amounts;
    ForEachActive(WaitFor("CollectionHelpDialog"), [&amounts](const GameObject& element) {
        // The amounts are told from the dialog's other labels by their leading plus sign.
        if (const Ref<TextLabel> label = element.GetComponent<TextLabel>(); label && label->Text().starts_with("+")) {
            amounts.push_back(label->Text());
        }
    });
    std::vector<std::string> upgrades;
    // Entry 0 is the purchase, so level 2 reads entry 1. Three amounts found would ask for levels
    // 2 to 4.
    for (int level = 2; level < std::ssize(amounts) + 2; ++level) {
        upgrades.push_back("+" + FormatGrouped(increases[level - 1]));
    }
    // Without any amounts both lists would be empty and equal.
    EXPECT_FALSE(amounts.empty());
    EXPECT_EQ(amounts, upgrades);
    EXPECT_TRUE(RunUntil(&CollectionHelpDialog::HasSeen));
}

} // namespace
} // namespace glimmer::test
