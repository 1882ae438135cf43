/*
 * Shows the panic popup in several deployments and languages and checks what the player can read
 * and tap. The tests set the process-wide deployment settings and environment type first, then
 * instantiate the popup, show a reason and run frames before they look at it by its path. Those
 * shared settings have to be put back afterwards, and each popup is destroyed before another is
 * made, since the lookups go by name.
 */
#include "base/Environment.h"
#include "base/ServiceLocator.h"
#include "base/localization/Loc.h"
#include "base/logging/LogSpooler.h"
#include "common/DeploymentSettings.h"
#include "common/http/HttpRequestManager.h"
#include "engine/core/ScopeGuard.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "support/Finger.h"
#include "support/Stepping.h"
#include "support/game/Texts.h"
#include "support/game/UITest.h"
#include "ui/boot/PanicPopup.h"
#include "ui/framework/UIManager.h"

#include <gmock/gmock.h>

namespace glimmer::test {
namespace {

class PanicPopups : public UITest {
protected:
    // Copies the current settings and changes the release flag alone, so the other settings keep
    // their values. The settings and the environment type outlive the test, so a caller needs a
    // guard that restores them.
    static void Deploy(bool isReleaseBuild, EnvironmentType type) {
        DeploymentSettings settings = DeploymentSettings::Current();
        settings.IsReleaseBuild = isReleaseBuild;
        DeploymentSettings::SetCurrent(std::move(settings));
        Environment::Current->Type = type;
    }

    /// The caption of the button, or nothing while it does not show.
    static std::string Caption(std::string_view button) {
        const Ref<GameObject> found = Find(fmt::format("PanicPopup/{}", button));
        return found ? VisibleText(*found) : "";
    }

    // Unlike Caption, this dereferences what Find gives, so the label has to exist when it is
    // called.
    static std::string Label(std::string_view label) {
        return Find(fmt::format("PanicPopup/{}", label))->GetComponent<TextLabel>()->Text();
    }
};

// Shown as an error, a failure without a solution offers nothing to tap, and the header is marked as a type unless an
// update is due; the released game's players read the general wording only when the app is down. Shown plainly, such
// a failure offers a restart.
TEST_F(PanicPopups, TheButtonsAndWordsFollowTheSolutionAndWhoReadsThem) {
    // One way of showing a panic and what the popup then holds. Primary and Secondary are
    // localization keys, null for a button that must not show. Closes is checked twice: against
    // the close button and against HasOnlyOneAction.
    struct Row {
        bool AsError;
        PanicSolution Solution;
        bool IsReleaseBuild;
        EnvironmentType Type;
        const char* Header;
        const char* Body;
        const char* Primary;
        const char* Secondary;
        bool Closes;
        bool Resets;
    };
    using enum PanicSolution;
    constexpr auto Dev = EnvironmentType::Dev;
    constexpr auto Production = EnvironmentType::Production;
    // The close button comes with a single action: Restart on Dev has a second button,
    // delete_user_blob, and so cannot be closed, while None has no action at all and cannot be
    // closed either. The rows on Dev are the ones that offer the reset.
    const Row rows[] = {
        {true, Unknown, false, Dev, "Type:Oops", "message", nullptr, nullptr, false, true},
        {true, None, true, Production, "Type:Oops", "message", nullptr, nullptr, false, false},
        {true, Update, true, Production, "Oops", "message", "panic_go_to_store", nullptr, true, false},
        {true, AppDown, true, Production, "Type:Oops", "general", "panic_restart", nullptr, true, false},
        {true, AppDown, false, Dev, "Type:Oops", "message", "panic_restart", nullptr, true, true},
        {true, Restart, false, Dev, "Type:Oops", "message", "panic_restart", "delete_user_blob", false, true},
        {false, Unknown, true, Production, "Oops", "message", "panic_restart", nullptr, true, false},
        {false, Restart, true, Production, "Oops", "message", "panic_restart", nullptr, true, false},
    };
    // The type is copied into the guard now, before Deploy overwrites it. The guard also runs when
    // an assertion or an exception leaves the test early.
    const ScopeGuard restore([was = Environment::Current->Type] {
        Environment::Current->Type = was;
        DeploymentSettings::Reset();
    });
    // VisibleText ends a text with a line break, so the expected caption gets one too. A null key
    // becomes the empty string that Caption gives for a button that does not show.
    const auto caption = [](const char* key) {
        return key ? Loc::alize(LocalizationSheet::System, key) + "\n" : std::string();
    };
    for (const Row& row : rows) {
        // The deployment is set before the popup is made and shown, so that whatever it reads of
        // it belongs to this row.
        Deploy(row.IsReleaseBuild, row.Type);
        const Ref<PanicPopup> popup =
            Prefab::Load("UI/Boot/PanicPopup").Instantiate<PanicPopup>(ServiceLocator::UI->SystemCanvas());
        popup->SetActive(true);
        // Header, body and message all differ, so the labels tell which of them was chosen:
        // AppDown shows "general" in the released game and "message" on Dev.
        const PanicReason reason{.Header = "Oops", .Body = "general", .Message = "message", .Solution = row.Solution};
        if (row.AsError) {
            popup->ShowAsError(reason);
        } else {
            popup->Show(reason);
        }
        RunFrames();
        const std::string described =
            fmt::format("{} {}", row.AsError ? "as an error" : "plainly", ToString(row.Solution));
        EXPECT_EQ(Label("headerText"), row.Header) << described;
        EXPECT_EQ(Label("bodyText"), row.Body) << described;
        EXPECT_EQ(Caption("actionButton"), caption(row.Primary)) << described;
        EXPECT_EQ(Caption("secondaryButton"), caption(row.Secondary)) << described;
        EXPECT_EQ(IsShowing("PanicPopup/closeButton"), row.Closes) << described;
        EXPECT_EQ(IsShowing("PanicPopup/resetButton"), row.Resets) << described;
        EXPECT_EQ(popup->HasOnlyOneAction(), row.Closes) << described;
        // Removed at once, so that the lookups by the path PanicPopup in the next round cannot
        // find this one.
        popup->DestroyImmediate();
    }
}

// The recent lines of the device's log go up with the upload and are each written again as errors, which the log
// service takes too.
TEST_F(PanicPopups, UploadingTheLogsWritesEachRecentLineAsAnError) {
    ServiceLocator::Requests.Emplace();
    LogSpooler::Init();
    // The level is set before the lines are logged, and at Info, since the Info line is expected
    // in the upload as well as the Warn line.
    LogSpooler::SetMaxLogLevel(LogSpooler::SpoolLevel::Info);
    LogSpooler::Log(LogLevel::Info, "the board opened");
    LogSpooler::Log(LogLevel::Warn, "a word was slow");
    const Ref<PanicPopup> popup =
        Prefab::Load("UI/Boot/PanicPopup").Instantiate<PanicPopup>(ServiceLocator::UI->SystemCanvas());
    popup->SetActive(true);
    popup->ShowAsError({.Header = "Oops", .Body = "general", .Message = "message", .Solution = PanicSolution::Restart});
    RunFrames();

    TapOn("PanicPopup/uploadLogsButton");

    EXPECT_TRUE(TookError("Upload 1"));
    EXPECT_TRUE(TookError("Got "));
    // A repeated line keeps its first level as a word in front, so Info and Warn can still be told
    // apart though both are now errors.
    EXPECT_TRUE(TookError("Info - the board opened"));
    EXPECT_TRUE(TookError("Warn - a word was slow"));
    EXPECT_TRUE(TookError("Manual post"));
    popup->DestroyImmediate();
}

// The start over that a tester's popup offers asks first, in the player's language, above the popup, which lies above
// every layer as a shown panic does; declined, the popup is on top again.
TEST_F(PanicPopups, TheStartOverAsksFirstInThePlayersLanguage) {
    // The loop also changes the language of the texts, so the guard puts English back along with
    // the environment and the settings.
    const ScopeGuard restore([was = Environment::Current->Type] {
        Environment::Current->Type = was;
        DeploymentSettings::Reset();
        UseEnglishTexts();
    });
    Deploy(/*isReleaseBuild=*/false, EnvironmentType::Dev);
    for (const char* locale : {"en-US", "fr", "de", "es"}) {
        SCOPED_TRACE(locale);
        UseTextsOf(locale);
        const Ref<PanicPopup> popup = Prefab::Load("UI/Boot/PanicPopup").Instantiate<PanicPopup>(Scene::Root());
        popup->SetActive(true);
        // As the last sibling the popup lies over the root's other children, so the tap on the
        // dialog's cancel button below works only if the dialog has risen above it.
        popup->SetAsLastSibling();
        popup->ShowAsError(
            {.Header = "Oops", .Body = "general", .Message = "message", .Solution = PanicSolution::Restart});
        RunFrames();
        TapOn("PanicPopup/resetButton");
        const std::string question = VisibleText(WaitFor("systemCanvas/ConfirmDialog"));
        const std::string header = Loc::alize(LocalizationSheet::System, "confirm_warning_header");
        EXPECT_THAT(question, testing::HasSubstr(header + "\n"));
        EXPECT_THAT(question, testing::HasSubstr(Loc::alize(LocalizationSheet::System, "start_over_body") + "\n"));
        // Both sides of the checks above come from the same lookup, so they would also agree on
        // English texts. This one makes sure that the question was really translated.
        if (std::string_view(locale) != "en-US") {
            EXPECT_THAT(question, testing::Not(testing::HasSubstr("Are You Sure?")));
        }
        TapOn("ConfirmDialog/cancelButton");
        RunFrames();
        EXPECT_FALSE(IsShowing("ConfirmDialog"));
        EXPECT_TRUE(CanTouch(*Find("PanicPopup/resetButton"))) << "the popup is on top again";
        popup->DestroyImmediate();
    }
}

} // namespace
} // namespace glimmer::test
