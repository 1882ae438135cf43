/*
 * Runs the account steps that need several services in turn, as coroutines the account screen can
 * await. The Facebook functions take a result from FacebookBindings, alert the player to some
 * failures and answer a bool that tells the caller whether to go on. A change of account or of
 * language ends in GameRoot::Restart rather than in a return to the open screen.
 */
#include "ui/account/AccountFlows.h"

#include "base/Environment.h"
#include "base/GameRoot.h"
#include "base/PlayerPreferencesManager.h"
#include "base/ServiceLocator.h"
#include "base/localization/ILocalizationManager.h"
#include "base/localization/Loc.h"
#include "commands/account/AccountCommands.h"
#include "engine/core/Logger.h"
#include "services/social/SocialManager.h"
#include "services/social/signin/FacebookBindings.h"
#include "services/social/signin/SocialNetworkManager.h"
#include "simulation/Enqueue.h"
#include "simulation/ISimulationManager.h"
#include "ui/dialogs/AlertDialog.h"

namespace glimmer::AccountFlows {
namespace {

constexpr Logger Log{"AccountFlows"};

FacebookBindings& Facebook() {
    return *ServiceLocator::Social->SocialNetworks()->Facebook();
}

} // namespace

Task<> FinalizeAccountSetup() {
    co_await Enqueue(FinalizeAccountSetupCommand::Create());
}

// A failure without PlayerApproved answers false with no alert, so a player who backed out sees no
// error.
Task<bool> ConnectFacebook() {
    const FacebookConnectResult result = co_await Facebook().Connect(
        Environment::Current->FacebookTokenPermissions(), Environment::Current->AutoConfirmSocialNetworkConflict());
    if (!result.Successful && result.PlayerApproved) {
        co_await AlertDialog::Display(Loc::alize("fb_connect_error_title"), Loc::alize("fb_connect_error_body"), {},
                                      /*systemLayer=*/true);
    }
    co_return result.Successful;
}

Task<bool> SignInWithFacebook() {
    const FacebookLoginResult result = co_await WhileLoading(Loc::alize("facebook_connect_loading_title"), [] {
        return Facebook().Login(Environment::Current->FacebookTokenPermissions());
    });
    // This branch falls through to the final false although the login worked, so
    // BeginFacebookConnect does not open the profile panel while the game restarts as the other
    // account.
    if (result.Successful && result.DidSwitchAccounts) {
        GameRoot::Current->Restart();
    } else if (result.Successful) {
        co_await FinalizeAccountSetup();
        co_return true;
    } else if (result.PlayerApproved) {
        Log.Error("Failed to login using facebook {}", result.ErrorCode);
        co_await AlertDialog::Display(Loc::alize("facebook_login_failed_title"),
                                      Loc::alize("facebook_login_failed_body"));
    }
    co_return false;
}

Task<> ChangeLanguage(std::string locale) {
    // Lives in the coroutine's frame, so it spans the wait for Init and the call to Restart.
    const LoadingOverlay overlay;
    // The locale and the simulation are saved before the restart, which would otherwise come up
    // without the new choice.
    ServiceLocator::Preferences->SetLocale(locale);
    ServiceLocator::Preferences->Save();
    ServiceLocator::SimulationManager->ForceSave();
    co_await ServiceLocator::LocalizationManager->Init();
    GameRoot::Current->Restart();
}

} // namespace glimmer::AccountFlows
