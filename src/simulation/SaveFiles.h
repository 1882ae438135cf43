#pragma once

#include "engine/core/ScopeGuard.h"
#include "schema/save_state.pb.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <optional>

/// The saves on the device, a file for each player. Every failure throws, and a failed write leaves the old file.
namespace glimmer::SaveFiles {

std::filesystem::path DataPath();
std::filesystem::path PlayerFile(std::int64_t playerId);

/// The version that the save replaced, which each write keeps beside it.
std::filesystem::path PreviousFile(std::int64_t playerId);

/// None when there is no file; one that is empty or does not parse throws. Waits for the writes begun in the
/// background first.
std::optional<game::SaveState> Read(std::int64_t playerId);
/// As `Read`, the version that the save replaced.
std::optional<game::SaveState> ReadPrevious(std::int64_t playerId);

/// Removes what writes cut short by a kill left beside the files of the device. For a start, before it writes any.
void ClearPartials();
/// Waits for the writes begun in the background first, so that none of them can land over this one.
void Write(std::int64_t playerId, const game::SaveState& state);

/// Makes the state and writes it on a thread of the saves' own, once every write begun in the background before it
/// has ended, so that the game's thread only hands over a copy of what it holds. The future gives the state that was
/// written, or the error that stopped it. The write counts as input and output under way until the future is ready.
std::future<game::SaveState> WriteInBackground(std::int64_t playerId, std::function<game::SaveState()> makeState);

/// Returns once every write begun in the background has ended.
void FinishBackgroundWrites();

/// While the guard lives, a write begun in the background does not begin until something waits for it: a read or a
/// write here, or `FinishBackgroundWrites`. A test sees so what the game does while a write is under way; it runs no
/// frame meanwhile, as the stepped clock waits for the write.
ScopeGuard HoldBackgroundWrites();

/// Notes which player was created last on this device.
void WritePointer(std::int64_t playerId);
/// Whether the player named was the one created last on this device, which wrote a save of them before it noted it.
bool PointerNames(std::int64_t playerId);

/// Moves a save that cannot be used to a name that nothing will overwrite, and returns that; the previous version
/// stays. Waits for the writes begun in the background first.
std::filesystem::path SetAside(std::int64_t playerId);

} // namespace glimmer::SaveFiles
