#pragma once

#include "engine/core/Event.h"

#include <string>

/// Hands an address to the system's browser, mail, messaging or store app. Where none takes it, and offscreen, where
/// nothing is started, the address goes to `DesktopHandOff::Missed` for the player to take over by hand.
namespace glimmer::UrlOpener {

inline Event<std::string> Opened;

/// Addresses come from servers and from other players, so any but an http, https, mailto, sms or store link is
/// refused, with a warning.
bool Open(const std::string& url);

/// Whether `Open` would hand the address on, for a caller that checks a link before it offers it.
bool IsAllowed(const std::string& url);

} // namespace glimmer::UrlOpener
