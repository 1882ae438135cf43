#pragma once

#include "common/TimeSpan.h"

/// Decides when the time played is written to the player: once a minute, and when the app is left.
namespace glimmer::SessionManager {

void Init();

/// Does nothing without a player.
void StartSession();
void BankSession();
void Update();

void OnSuspend();
/// Starts a new session, unless start-up has yet to start the first one of this run.
void OnResume();
void OnRestart();

/// Real seconds since the session started; hugely negative before the first one.
float RealtimeSinceSession();

/// The part of the session that has not been banked yet.
TimeSpan SessionDuration();

} // namespace glimmer::SessionManager
