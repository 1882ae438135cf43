/*
 * Shows the end dialog of the solo match under three variants of the tutorial and compares the
 * visible words with the localized texts.
 */
#include "base/localization/Loc.h"
#include "support/Finger.h"
#include "support/game/UITest.h"
#include "ui/tutorial/FtueDialogs.h"

namespace glimmer::test {
namespace {

using FtueDialogs = UITest;

// Only the tutorial's variant 1 ends its solo match with the variant's own words.
TEST_F(FtueDialogs, TheSoloMatchsEndHasItsOwnWordsOnlyInTheTutorialsVariantOne) {
    const std::string plain = Loc::LayoutText("Ftue/solo_done_body");
    const std::string variant = Loc::LayoutText("Ftue/solo_done_body_variant");
    for (const auto& [tutorialVariant, words] : {std::pair{0, plain}, {1, variant}, {2, plain}}) {
        SetVariant("tutorial_variant", tutorialVariant);
        const Task<bool> closed = FtueSoloCompleteDialog::Display();
        EXPECT_TRUE(RunUntil([&] { return VisibleText().find(words) != std::string::npos; })) << tutorialVariant;
        // The other text must be absent too, or a dialog that showed both would pass.
        EXPECT_EQ(VisibleText().find(words == plain ? variant : plain), std::string::npos) << tutorialVariant;
        TapOn("continueButton");
        // Each round closes its dialog before the next, so no words linger on screen.
        EXPECT_TRUE(Await(closed));
    }
}

} // namespace
} // namespace glimmer::test
