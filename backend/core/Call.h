#pragma once

#include "backend/core/Json.h"
#include "backend/core/Refusal.h"
#include "backend/core/World.h"

#include <cstdint>
#include <string>

namespace glimmer::backend {

class Errands;

/// The id of a game account or of a bot.
using PlayerId = std::int64_t;

/// One command, as its action sees it.
struct Call {
    World& world;
    Database& db;
    Fields body;
    /// The host and port by which the caller reached the backend, for the addresses that it is sent.
    std::string host;
    /// Unix seconds; the same throughout the call.
    std::int64_t now = 0;
    /// The caller, as proved by the session tokens. 0 in a service that is open to anyone.
    PlayerId player = 0;
    /// The network address that the request came from; empty in a chat frame.
    std::string peer;
    /// What was done for the request off the backend's thread (see `OffThread`); none in a chat frame.
    Errands* errands = nullptr;
    /// The sign-in session that the caller's tokens belong to; empty where they prove none, and in a chat frame.
    std::string session = {};
    /// What the action decided that a repeat of the request could not decide again (see `repeats::Decided`); none in
    /// a chat frame.
    Json* decided = nullptr;
};

/// Refuses what only a developer may do, unless the backend was started with --dev.
inline void RequireDevelopment(const Call& call) {
    Require(call.world.IsDevelopment(), ErrorCode::NotAllowed, "Only a development backend does this");
}

} // namespace glimmer::backend
