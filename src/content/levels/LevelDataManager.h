#pragma once

#include "content/levels/ILevelDataManager.h"

#include <filesystem>

namespace glimmer {

/// Downloads levels from the content server, keeps them on the device, and fetches ahead of the player.
/// A level that cannot be had is logged and gives nothing.
class LevelDataManager final : public ILevelDataManager {
public:
    Task<bool> Init(int levelDataVersion) override;
    Task<std::optional<game::WordLevelComponent>> LoadLevelAsync(std::string levelId) override;
    std::optional<game::WordLevelComponent> LoadLevelImmediate(const std::string& levelId) override;
    bool HasLevelCached(const std::string& levelId) const override;
    /// Starts a prefetch when the player has moved on to another level.
    void Update() override;

    /// Downloads the missing levels after the one with this template id, and a queued daily puzzle with each.
    /// Unless it ends by reaching its goal, no further prefetch starts before a restart.
    Task<> BeginLevelPrefetch(int level);

    std::string GetUrl(const std::string& levelId) const;
    std::filesystem::path GetLocalFileName(const std::string& levelId) const;

private:
    Task<> PrefetchDailyPuzzle(int position);
    /// Whether the level is on the device afterwards.
    Task<bool> PrefetchLevel(std::string levelId);

    std::string _baseUrl;
    int _levelDataVersion = 0;
    int _lastLevelPrefetchedFrom = 0;
    bool _isPrefeteching = false;
};

} // namespace glimmer
