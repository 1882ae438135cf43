#include "simulation/SaveFiles.h"

#include "base/GameConstants.h"
#include "common/GameFile.h"
#include "engine/core/Paths.h"

#include <fmt/format.h>

namespace glimmer::SaveFiles {

namespace fs = std::filesystem;

fs::path DataPath() {
    return Paths::DataFolder() / fmt::format("SaveData-{}", GameConstants::GameDataVersion);
}

fs::path PlayerFile(std::int64_t playerId) {
    return DataPath() / fmt::format("{}.bytes", playerId);
}

std::optional<game::SaveState> Read(std::int64_t playerId) {
    const fs::path file = PlayerFile(playerId);
    if (!GameFile::ExistsWithLength(file)) {
        return std::nullopt;
    }
    game::SaveState state;
    if (!state.ParseFromString(GameFile::ReadAllBytes(file))) {
        throw std::runtime_error(fmt::format("{} is no save", file.string()));
    }
    return state;
}

void Write(std::int64_t playerId, const game::SaveState& state) {
    GameFile::CreateFolders(DataPath());
    GameFile::WriteAllBytes(PlayerFile(playerId), state.SerializeAsString());
}

void WritePointer(std::int64_t playerId) {
    GameFile::WriteAllText(DataPath() / "active_player.txt", std::to_string(playerId));
}

fs::path SetAside(std::int64_t playerId) {
    return GameFile::SetAside(PlayerFile(playerId));
}

} // namespace glimmer::SaveFiles
