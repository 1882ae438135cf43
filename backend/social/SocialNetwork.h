#pragma once

#include "backend/core/Call.h"

/// Social-network accounts attached to profiles.
namespace glimmer::backend::network {

/// The player's network account as the client reads it; null when none is attached.
Json UserOf(Database& db, PlayerId player);
/// The profiles of the caller's friends on the network. The stand-in network is one small circle:
/// all who have connected to it are friends.
Json Friends(const Call& call);
void Disconnect(Database& db, PlayerId player);

} // namespace glimmer::backend::network
