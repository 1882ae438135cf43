#include "content/levels/EditorLevelDataManager.h"

#include "base/Environment.h"
#include "common/GameFile.h"
#include "common/ProtoJson.h"
#include "engine/core/Waits.h"

namespace glimmer {
namespace {

/// Stands in for the download, so that callers meet the same order of events as on a phone.
constexpr auto SimulatedLatency = 100ms;

} // namespace

Task<bool> EditorLevelDataManager::Init(int) {
    _sourcePath = _projectFolder / "LevelData" / Environment::Current->LevelDataSet;
    return CompletedTask(true);
}

Task<std::optional<game::WordLevelComponent>> EditorLevelDataManager::LoadLevelAsync(std::string levelId) {
    const std::string text = ReadLevelText(levelId);
    co_await Delay(SimulatedLatency);
    co_return ParseProtoJson<game::WordLevelComponent>(text);
}

std::optional<game::WordLevelComponent> EditorLevelDataManager::LoadLevelImmediate(const std::string& levelId) {
    return ParseProtoJson<game::WordLevelComponent>(ReadLevelText(levelId));
}

std::string EditorLevelDataManager::ReadLevelText(const std::string& levelId) const {
    return GameFile::ReadAllText(_sourcePath / (LevelFileStem(levelId) + ".json"));
}

} // namespace glimmer
