#include "ui/Presenters.h"

#include "base/Presenter.h"
#include "base/ServiceLocator.h"
#include "game/GamePresenter.h"
#include "ui/MainScene.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/dialogs/ConfirmDialog.h"
#include "ui/dialogs/NoMoreEnergyDialog.h"
#include "ui/dialogs/RateAppSoftPromptDialog.h"
#include "ui/dialogs/daily/DailyChallengeKeepStreakDialog.h"
#include "ui/framework/LoadingScreen.h"
#include "ui/framework/UIManager.h"
#include "ui/game/GameScreenView.h"

namespace glimmer {
namespace {

class LoadingCover final : public ScreenCover {
public:
    explicit LoadingCover(std::string title) : _overlay(std::move(title)) {}

    Task<> Shown() const override { return _overlay.Shown(); }
    Task<> Hide() override { return _overlay.Hide(); }

private:
    LoadingOverlay _overlay;
};

/// Waits for the screen, whose result nobody below the views can use.
Task<> Shown(Task<Ref<ScreenView>> showing) {
    co_await showing;
}

class ScenePresenter final : public Presenter {
public:
    // The scene is asked before the first wait, so that a missing one fails the caller at once.
    Task<> ShowScreen(std::string screenId, std::any args) override {
        return Shown(ServiceLocator::UI->ActiveScene->BeginShowScreenAsync(std::move(screenId), std::move(args)));
    }

    std::optional<std::string> ActiveGameMode() const override {
        const Ref<GameScreenView> screen = GameScreenView::Active();
        return screen ? std::optional(screen->GetGameMode()) : std::nullopt;
    }

    Task<bool> Alert(std::string header, std::string body) override {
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

    void ShowPasswordReset(std::string token, std::string hash) override { MainScene::ShowPasswordReset(token, hash); }

    Task<bool> AskForRating() override { return RateAppSoftPromptDialog::Display(); }
};

class GameScenePresenter final : public GamePresenter {
public:
    Task<bool> OfferEnergyRefill() override { return NoMoreEnergyDialog::Display(); }

    Task<bool> OfferToKeepDailyStreak(int streak) override { return DailyChallengeKeepStreakDialog::Display(streak); }
};

} // namespace

void InstallPresenters() {
    ServiceLocator::Presenter.Emplace<ScenePresenter>();
    ServiceLocator::GamePresenter.Emplace<GameScenePresenter>();
}

} // namespace glimmer
