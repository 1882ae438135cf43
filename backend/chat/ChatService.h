#pragma once

#include "backend/core/World.h"

#include <optional>

/// What happens on a chat socket. None of these throws.
namespace glimmer::backend::chat {

/// Nothing when the game session token is not valid.
std::optional<ChatHub::ConnectionId> Open(World& world, std::string_view token, ChatHub::Line line);
/// Whether the token is that of a game session that may open a chat socket, as `Open` asks.
bool IsSession(World& world, std::string_view token);
/// A frame that cannot be understood, or that asks for something forbidden, is dropped.
void Receive(World& world, ChatHub::ConnectionId connection, std::string_view frame);
void Close(World& world, ChatHub::ConnectionId connection);

} // namespace glimmer::backend::chat
