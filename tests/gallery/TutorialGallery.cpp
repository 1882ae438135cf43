#include "gallery/Gallery.h"

#include "support/game/Newcomer.h"
#include "ui/tutorial/FtueDialogs.h"

namespace glimmer::test {
namespace {

TEST_F(Gallery, FtueRewardDialog) {
    WrapErrors(FtueRewardDialog::Display(0));
}

TEST_F(Gallery, FtueSoloCompleteDialog) {
    SetVariant("tutorial_variant", 1);
    WrapErrors(FtueSoloCompleteDialog::Display());
}

TEST_F(GameGallery, TutorialOverlay) {
    PlayAsNewcomer();
    Start();
    for (int step = 0; !Player().IsUXScriptComplete(Etid("e_ftue_chest_meter")); ++step) {
        TakeNextStep([step] {
            Picture(fmt::format("{:02}", step));
            return true;
        });
    }
}

} // namespace
} // namespace glimmer::test
