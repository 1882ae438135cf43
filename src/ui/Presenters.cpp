/*
 * Connects the presenter interfaces to the real scenes, screens and dialogs, so that code which
 * needs something shown can ask through ServiceLocator without including the UI. InstallPresenters
 * fills the three slots. The presenters keep no state: where they need a scene or screen they look
 * up the active one at each call, so one instance serves across scene changes. Most methods only
 * pass their arguments on and hand back the dialog's own task, whose result is the player's
 * answer.
 */
#include "ui/Presenters.h"

#include "base/Presenter.h"
#include "base/ServiceLocator.h"
#include "engine/core/Logger.h"
#include "game/GamePresenter.h"
#include "meta/tutorial/TutorialPresenter.h"
#include "ui/MainScene.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/dialogs/ConfirmDialog.h"
#include "ui/dialogs/NoMoreEnergyDialog.h"
#include "ui/dialogs/RateAppSoftPromptDialog.h"
#include "ui/dialogs/daily/DailyChallengeKeepStreakDialog.h"
#include "ui/dialogs/prompts/AnnouncementDialogs.h"
#include "ui/framework/LoadingScreen.h"
#include "ui/framework/UIManager.h"
#include "ui/game/GameScreenView.h"
#include "ui/lobby/LobbyScreenView.h"
#include "ui/tutorial/UXScriptDriver.h"

namespace glimmer {
namespace {

// Owns its overlay by value, so the overlay lives exactly as long as the cover that the caller of
// Cover holds.
class LoadingCover final : public ScreenCover {
public:
    explicit LoadingCover(std::string title) : _overlay(std::move(title)) {}

    Task<> Shown() const override { return _overlay.Shown(); }
    Task<> Hide() override { return _overlay.Hide(); }

private:
    LoadingOverlay _overlay;
};

constexpr Logger Log{"Presenter"};

class ScenePresenter final : public Presenter {
public:
    // A flow that outlived its scene, as one that waited across a restart does, has nowhere to show its screen.
    Task<> ShowScreen(std::string screenId, std::any args) override {
        // Both are tested, since the UI manager may exist while no scene is active. The task then
        // completes normally, so a caller that awaits it goes on as if the screen had been shown.
        if (!ServiceLocator::UI || !ServiceLocator::UI->ActiveScene) {
            Log.Warn("There is no scene to show {} in", screenId);
            co_return;
        }
        co_await ServiceLocator::UI->ActiveScene->BeginShowScreenAsync(std::move(screenId), std::move(args));
    }

    std::optional<std::string> ActiveGameMode() const override {
        const Ref<GameScreenView> screen = GameScreenView::Active();
        // Empty when no game screen is active, which callers must tell apart from a mode.
        return screen ? std::optional(screen->GetGameMode()) : std::nullopt;
    }

    Task<bool> ShowAlert(std::string header, std::string body) override {
        return AlertDialog::Display(std::move(header), std::move(body));
    }

    Task<bool> Confirm(Question question) override {
        return ConfirmDialog::DisplayAsync(ConfirmDisposition::Neutral, std::move(question.Header),
                                           std::move(question.Body), std::move(question.ConfirmText),
                                           std::move(question.CancelText), question.SystemLayer);
    }

    std::unique_ptr<ScreenCover> Cover(std::string title) override {
        return std::make_unique<LoadingCover>(std::move(title));
    }

    // The checks are in MainScene: the call has no effect when another kind of scene is active.
    void ShowPasswordReset(std::string token, std::string hash) override { MainScene::ShowPasswordReset(token, hash); }

    Task<bool> AskForRating() override { return RateAppSoftPromptDialog::Display(); }
};

class GameScenePresenter final : public GamePresenter {
public:
    Task<bool> OfferEnergyRefill() override { return NoMoreEnergyDialog::Display(); }

    Task<StreakKept> OfferToKeepDailyStreak(int streak) override {
        return DailyChallengeKeepStreakDialog::Display(streak);
    }
};

class TutorialScenePresenter final : public TutorialPresenter {
public:
    Ref<UXScriptRun> RunScript(const game::EntityTemplate& script) override { return UXScriptDriver::Create(script); }

    bool IsDialogOpen() const override { return ServiceLocator::UI->IsDialogOpen(); }

    void ShowFeatureUnlocked(int featureEtid, const game::FeatureUnlockedPrompt& prompt) override {
        FeatureUnlockedDialog::Display(featureEtid, prompt);
    }

    void OpenEvents() override {
        // With no active lobby the request is dropped, not kept for when the lobby next opens.
        if (const Ref<LobbyScreenView> lobby = LobbyScreenView::Active()) {
            lobby->OpenTab("events");
        }
    }
};

} // namespace

// Must run before anything uses one of these three slots.
void InstallPresenters() {
    ServiceLocator::Presenter.Emplace<ScenePresenter>();
    ServiceLocator::GamePresenter.Emplace<GameScenePresenter>();
    ServiceLocator::TutorialPresenter.Emplace<TutorialScenePresenter>();
}

} // namespace glimmer
