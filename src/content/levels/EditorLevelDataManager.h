#pragma once

#include "content/levels/ILevelDataManager.h"

#include <filesystem>

namespace glimmer {

/// Reads levels from a folder on the development machine. A missing or malformed file raises an error.
class EditorLevelDataManager final : public ILevelDataManager {
public:
    /// The level sets lie in "LevelData" below the given folder.
    explicit EditorLevelDataManager(std::filesystem::path projectFolder) : _projectFolder(std::move(projectFolder)) {}

    Task<bool> Init(int levelDataVersion) override;
    Task<std::optional<game::WordLevelComponent>> LoadLevelAsync(std::string levelId) override;
    std::optional<game::WordLevelComponent> LoadLevelImmediate(const std::string& levelId) override;
    bool HasLevelCached(const std::string&) const override { return true; }
    void Update() override {}

private:
    std::string ReadLevelText(const std::string& levelId) const;

    std::filesystem::path _projectFolder;
    std::filesystem::path _sourcePath;
};

} // namespace glimmer
