#pragma once

#include "schema/save_state.pb.h"

#include <cstdint>
#include <filesystem>
#include <optional>

/// The saves on the device, a file for each player. Every failure throws, and a failed write leaves the old file.
namespace glimmer::SaveFiles {

std::filesystem::path DataPath();
std::filesystem::path PlayerFile(std::int64_t playerId);

/// An empty file counts as none.
std::optional<game::SaveState> Read(std::int64_t playerId);
void Write(std::int64_t playerId, const game::SaveState& state);

/// Notes which player was created last on this device.
void WritePointer(std::int64_t playerId);

/// Moves a save that cannot be used to a name that nothing will overwrite, and returns that.
std::filesystem::path SetAside(std::int64_t playerId);

} // namespace glimmer::SaveFiles
