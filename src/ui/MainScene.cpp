#include "ui/MainScene.h"

#include "base/GameSession.h"
#include "base/GameState.h"
#include "base/ServiceLocator.h"
#include "base/services/DeepLinkManager.h"
#include "base/services/LocalNotifManager.h"
#include "commands/account/FlagCommands.h"
#include "events/ModelEventBus.h"
#include "game/ZorbickGameManager.h"
#include "game/rules/MatchTunings.h"
#include "meta/dailybonus/FirstDaysChest.h"
#include "player/Player.h"
#include "player/experiments/ExperimentNames.h"
#include "services/account/UserAccountManager.h"
#include "simulation/Enqueue.h"
#include "ui/account/CreateAccountScreenView.h"
#include "ui/achievements/AchievementsNotificationDialog.h"
#include "ui/dialogs/HandOffDialog.h"
#include "ui/framework/UIManager.h"

namespace glimmer {
namespace {

bool NeedsAccountSetup(const Player& player) {
    return !player.Record().has_setup_account() &&
           (player.GetExperimentVariant(ExperimentNames::CreateAccountOnInstall) == 1 ||
            player.GetExperimentVariant(ExperimentNames::Localization) == 1);
}

bool HasCredential(UserAccountCredentialType type) {
    const auto& account = ServiceLocator::UserAccountManager->ActiveAccount();
    return account && account->GetFirstCredential(type);
}

} // namespace

GLIMMER_SCRIPT(MainScene);

Task<> MainScene::Setup(std::any arguments) {
    co_await BaseScene::Setup(std::move(arguments));
    if (GameSession::Current->OpensSignIn) {
        // Alone: a lobby beneath it would begin a new player's lessons, which hold every touch over the sign-in. The
        // player comes back to the lobby from it if they would rather play on as the new player.
        co_await BeginShowScreenAsync(
            CreateAccountViewId, CreateAccountScreenView::Args{.Container = AccountContainer::Login, .CanExit = true},
            {.Immediate = true});
    } else if (NeedsAccountSetup(*GameState::Player)) {
        ShowAccountSetup();
    } else if (ServiceLocator::DeepLinkManager && ServiceLocator::DeepLinkManager->TakeGoToResetPassword()) {
        ShowPasswordReset(ServiceLocator::DeepLinkManager->ResetPasswordToken(),
                          ServiceLocator::DeepLinkManager->ResetPasswordHash());
    } else if (GetNextFtueMatchTuning()) {
        co_await ServiceLocator::LocalNotifs->TryLinking();
        FirstDaysChest::SetStartTimestamp();
        co_await BeginFirstTimeMatch();
    } else {
        ShowScreen(LobbyScreenViewId, {}, {.Immediate = true});
    }
}

Task<> MainScene::BeginFirstTimeMatch() {
    if (!co_await ServiceLocator::ZorbickGameManager->BeginPlayFtueMatch() && ServiceLocator::UI->ActiveScene) {
        ServiceLocator::UI->ActiveScene->ShowScreen(LobbyScreenViewId, {}, {.Immediate = true});
    }
}

void MainScene::ShowAccountSetup() {
    if (HasCredential(UserAccountCredentialType::FacebookCredentials)) {
        WrapErrors(Enqueue(SetFlagCommand::Create({.FlagName = "facebook_off", .FlagValue = 1})));
    }
    const AccountContainer container = HasCredential(UserAccountCredentialType::EmailCredentials)
                                           ? AccountContainer::CreateProfile
                                           : AccountContainer::Account;
    ShowScreen(CreateAccountViewId, CreateAccountScreenView::Args{container}, {.Immediate = true});
}

void MainScene::ShowPasswordReset(const std::string& token, const std::string& hash) {
    if (ServiceLocator::UI && dynamic_cast<MainScene*>(ServiceLocator::UI->ActiveScene.Get())) {
        // A player who plays on goes back to the game from a reset that they no longer want, or whose link has
        // lapsed: the panel has no other way out. One who is still to set up an account stays in that flow.
        const CreateAccountScreenView::Args args{.Container = AccountContainer::ChangePassword,
                                                 .CanExit = !NeedsAccountSetup(*GameState::Player),
                                                 .Token = token,
                                                 .Hash = hash};
        ServiceLocator::UI->ActiveScene->ShowScreen(CreateAccountViewId, args, {.Immediate = true});
    }
}

Task<> MainScene::OnDisplayed() {
    Subscribe();
    co_return;
}

Task<> MainScene::CleanUp() {
    Unsubscribe();
    co_return;
}

void MainScene::OnEscapePressed() {
    if (const Ref<ScreenView> screen = GetActiveScreenView(); !screen || !screen->OnEscapePressed()) {
        BaseScene::OnEscapePressed();
    }
}

Task<> MainScene::HandleBackToNullScene() {
    const Ref<ScreenView> lobby = GetScreenView(LobbyScreenViewId);
    // The lobby itself leads nowhere further back: the back key on it asks whether to quit.
    if (!lobby || lobby->IsActive()) {
        co_return;
    }
    co_await lobby->Setup({});
    co_await lobby->Show({}, {.Back = true});
}

void MainScene::Subscribe() {
    Unsubscribe();
    GameState::Player->Events().Subscribe<game::AchievementScoredModelEvent>(this, &MainScene::OnAchievementScored);
    DesktopHandOff::Missed.Subscribe(this, [](const HandOff& handOff) { return HandOffDialog::Display(handOff); });
}

void MainScene::Unsubscribe() {
    GameState::Player->Events().Unsubscribe<game::AchievementScoredModelEvent>(this);
    DesktopHandOff::Missed.Unsubscribe(this);
}

void MainScene::OnAchievementScored() {
    if (const Ref<ScreenView> screen = GetActiveScreenView(); screen && screen->Id() == GameScreenViewId) {
        if (AchievementsNotificationDialog::ShouldDisplay()) {
            AchievementsNotificationDialog::Display();
        }
    }
}

} // namespace glimmer
