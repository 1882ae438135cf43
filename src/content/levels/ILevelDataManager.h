#pragma once

#include "engine/core/Task.h"
#include "schema/tuning_solo.pb.h"

#include <optional>
#include <string>

namespace glimmer {

/// Finds the board of a word level, which is kept outside the templates in a JSON file named after the level's id.
class ILevelDataManager : public Object {
public:
    virtual Task<bool> Init(int levelDataVersion) = 0;
    virtual Task<std::optional<game::WordLevelComponent>> LoadLevelAsync(std::string levelId) = 0;
    virtual std::optional<game::WordLevelComponent> LoadLevelImmediate(const std::string& levelId) = 0;
    virtual bool HasLevelCached(const std::string& levelId) const = 0;
    /// Once a frame.
    virtual void Update() = 0;
};

/// Level ids come from saves and content, and become part of paths and addresses: one with a separator is refused.
bool IsSafeLevelId(std::string_view levelId);

/// The name of a level's files, without an ending. Throws `std::invalid_argument` for an id that is not safe.
std::string LevelFileStem(const std::string& levelId);

} // namespace glimmer
