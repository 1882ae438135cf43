#pragma once

#include "ui/framework/LoadingScreen.h"

/// Steps that the account screen, the settings and the connect prompts share.
namespace glimmer::AccountFlows {

/// Makes the call behind the loading overlay, and answers its result once the overlay has gone.
template <std::invocable Call>
std::invoke_result_t<Call> WhileLoading(std::string title, Call call) {
    LoadingOverlay overlay(std::move(title));
    co_await overlay.Shown();
    auto result = co_await call();
    co_await overlay.Hide();
    co_return result;
}

/// Marks the player's account as set up.
Task<> FinalizeAccountSetup();

/// Attaches the social-network account to the profile, and tells the player of a failure that was not their choice.
Task<bool> ConnectFacebook();

/// Signs in with the social network, likewise. True when this account now has that sign-in; if it belongs to another
/// account, the game restarts as that one.
Task<bool> SignInWithFacebook();

/// Stores the locale, loads its texts and restarts the game.
Task<> ChangeLanguage(std::string locale);

} // namespace glimmer::AccountFlows
