#include "gallery/Gallery.h"

#include "app/MainGame.h"
#include "app/SessionRenewal.h"
#include "base/localization/Loc.h"
#include "support/Finger.h"
#include "ui/boot/MainLoadingScreen.h"
#include "ui/boot/PanicPopup.h"

namespace glimmer::test {
namespace {

TEST_F(GameGallery, MainLoadingScreen) {
    Start();
    MainLoadingScreen& screen = MainGame::Instance->LoadingScreen();
    WrapErrors(screen.BeginLoad(true));
    RunFor(0.3s);
    screen.SetEnabled(false); // Holds the run where it is.
    Await(screen.DisplayLongOperation("Compiling Levels", "This can take up to 5 minutes"));
    Picture("long-operation");
    Await(screen.HideLongOperation());
}

TEST_F(GameGallery, PanicPopup) {
    UseDeveloperBuild();
    Backend().Stop();
    Launch();
    WaitFor("panicPopup");
    EXPECT_TRUE(TookError("Failed to"));
    _sandbox.TakeErrors("");
}

// A tester's popup, shown as an error, asks before it starts over.
TEST_F(GameGallery, PanicPopupStartOver) {
    UseDeveloperBuild();
    Backend().Stop();
    Launch();
    WaitFor("panicPopup")
        .GetComponent<PanicPopup>()
        ->ShowAsError({.Header = "Oops",
                       .Body = "",
                       .Message = "Failed to load service configuration properly",
                       .Solution = PanicSolution::Restart});
    TapOn("PanicPopup/resetButton");
    WaitFor("ConfirmDialog");
    RunFor(1s);
    _sandbox.TakeErrors("");
}

TEST_F(GameGallery, NewVersionPopup) {
    Backend().SetMinimumVersion("99.0.0");
    Launch();
    WaitFor("newVersionPopup");
    // The reason is logged as the player reads it.
    EXPECT_TRUE(TookError(Loc::alize(LocalizationSheet::System, "new_version_body")));
}

/// What a start says when the device's files fail it in a way that the game cannot mend.
TEST_F(GameGallery, FileErrorPopup) {
    Start();
    const std::string body = Loc::alize(LocalizationSheet::System, "file_error_body");
    MainGame::Instance->Panic({Loc::alize(LocalizationSheet::System, "file_error_header"), body, body});
    WaitFor("panicPopup");
    EXPECT_TRUE(TookError("Panicking game for reason"));
}

/// What the game says of a session that ended while it ran and could not be renewed.
TEST_F(GameGallery, SessionEndedPopup) {
    Start();
    MainGame::Instance->Panic(SessionRenewal::EndedForGood());
    WaitFor("panicPopup");
    EXPECT_TRUE(TookError("Panicking game for reason"));
}

TEST_F(GameGallery, SessionPanicPopup) {
    Start();
    MainGame::Instance->OnStorageSessionInvalidated();
}

} // namespace
} // namespace glimmer::test
