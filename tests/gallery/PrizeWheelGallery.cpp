#include "commands/album/AlbumCommands.h"
#include "content/KnownETs.h"
#include "gallery/Gallery.h"
#include "support/Finger.h"
#include "support/game/Rewards.h"
#include "ui/prizewheel/AlbumWheelDialog.h"
#include "ui/prizewheel/MatchWheels.h"
#include "ui/prizewheel/PrizeWheelDialog.h"

namespace glimmer::test {
namespace {

/// A player of a few games, with gems to spend, in the lobby. Videos are not ready yet, so the wheels that take gems
/// show their gem buttons.
class PrizeWheelGallery : public GameGallery {
protected:
    void SetUp() override {
        GameGallery::SetUp();
        GivePlayer(R"({"playerStats": {"gamesPlayed": 8}, "flags": {"has_seen_quibbo_new_feature": 1},
                       "wallet": {"92653": 300}})");
        Start();
    }

    /// The wheel of the dialog on show, once its prize is on show.
    static void SpinAndWait(std::string_view button) {
        TapOn(button);
        RunFor(7s);
    }
};

TEST_F(PrizeWheelGallery, PrizeWheelDialog) {
    WrapErrors(PrizeWheelDialog::Display(KnownETs::DefaultPrizeWheel, false, false, false, false, false));
}

/// The spin of a player who holds a Skip-It says that it spends one.
class PrizeWheelTicketGallery : public GameGallery {
protected:
    void SetUp() override {
        GameGallery::SetUp();
        UseContent({FeatureGate("e_feature_skip_its", true)});
        GivePlayer(R"({"playerStats": {"gamesPlayed": 8}, "flags": {"has_seen_quibbo_new_feature": 1,
                       "SkipItIntroDialog_Seen": 1}, "wallet": {"92653": 300, "98035": 1}})");
        Start();
    }
};

TEST_F(PrizeWheelTicketGallery, PrizeWheelDialogWithATicket) {
    WrapErrors(PrizeWheelDialog::Display(KnownETs::DefaultPrizeWheel, false, false, false, false, false));
}

TEST_F(PrizeWheelTicketGallery, DeluxeCpmPrizeWheelDialogWithATicket) {
    WrapErrors(PrizeWheelDialog::Display(KnownETs::FeaturePrizeWheel, true, false, true, false, false));
}

TEST_F(PrizeWheelGallery, DeluxeCpmPrizeWheelDialog) {
    WrapErrors(PrizeWheelDialog::Display(KnownETs::FeaturePrizeWheel, true, false, true, false, false));
    RunFor(1s);
    TapOn("DeluxeCpmPrizeWheelDialog/closeButton");
    RunFor(1s);
    Picture("abandon-warning");
    TapOn("ConfirmDialog/cancelButton");
}

TEST_F(PrizeWheelGallery, IapPrizeWheelDialog) {
    WrapErrors(PrizeWheelDialog::Display(KnownETs::PrizeWheelIapNonPayer, false, false, false, true, false));
}

TEST_F(PrizeWheelGallery, InfinitePrizeWheelDialog) {
    WrapErrors(PrizeWheelDialog::Display(KnownETs::DefaultPrizeWheel, false, true, false, false, false));
    RunFor(1.5s);
    Picture("default");
    SpinAndWait("InfinitePrizeWheelDialog/freeSpinButton");
}

TEST_F(PrizeWheelGallery, GameFinishedPrizeWheelDialog) {
    WrapErrors(GameFinishedPrizeWheelDialog::DisplayGameFinished());
}

TEST_F(PrizeWheelGallery, GameWonPrizeWheel) {
    WrapErrors(GameWonPrizeWheel::DisplayGameWon());
    // Its close button comes three seconds after it opens.
    RunFor(1s);
    Picture("opening");
    RunFor(3s);
    Picture("default");
    SpinAndWait("GameWonPrizeWheel/freeSpinButton");
}

TEST_F(PrizeWheelGallery, GameWonPrizeWheelSpinning) {
    WrapErrors(GameWonPrizeWheel::DisplayGameWon());
    RunFor(4s);
    TapOn("GameWonPrizeWheel/freeSpinButton");
    RunFor(1.5s);
}

TEST_F(PrizeWheelGallery, AlbumCardPackPrizeWheel) {
    WrapErrors(AlbumCardPackPrizeWheel::DisplayAlbumCardPackPrizeWheel());
}

TEST_F(PrizeWheelGallery, AlbumCardPackPrizeWheelCoolingDown) {
    Run(AlbumEventAlbumPackPrizeWheelUsedCommand::Create({.AlbumEventEtid = 640001}));
    WrapErrors(AlbumCardPackPrizeWheel::DisplayAlbumCardPackPrizeWheel());
}

} // namespace
} // namespace glimmer::test
