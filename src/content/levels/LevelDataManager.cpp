/*
 * Serves word levels from files on the device and fills the gaps by download. `Init` sets the base
 * address and the data version, from which the other methods build URLs and file names, so it has
 * to come first. A load tries the local file, then the server, and stores what it downloaded.
 * `Update` starts a background walk that follows the templates from one level to the next and
 * stores their files ahead of time, so that later loads find them locally.
 */
#include "content/levels/LevelDataManager.h"

#include "base/Environment.h"
#include "base/GameState.h"
#include "common/GameFile.h"
#include "common/ProtoJson.h"
#include "content/delivery/ContentHost.h"
#include "engine/core/Application.h"
#include "engine/core/Logger.h"
#include "engine/core/Paths.h"
#include "engine/core/Waits.h"
#include "player/Player.h"

namespace glimmer {
namespace {

constexpr Logger Log{"LevelDataManager"};

constexpr int PrefetchGoal = 500;
constexpr auto PauseAfterDownload = 500ms;
constexpr auto PauseAfterCached = 100ms;

// `LevelFileStem` throws for an id with a separator. Asking here first lets the callers answer
// with false or nothing instead, so this must come before `GetUrl` or `GetLocalFileName`.
bool AcceptLevelId(const std::string& levelId) {
    const bool isSafe = IsSafeLevelId(levelId);
    if (!isSafe) {
        Log.Error("Refused the level id {}", levelId);
    }
    return isSafe;
}

struct LevelLink {
    std::string LevelId;
    int NextEtid = 0;
};

// `prefetchStart` serves the log message alone; the lookup is by `etid`.
std::optional<LevelLink> FindLevel(int etid, int prefetchStart) {
    const game::EntityTemplate* level = GameState::Player->GetEntityTemplateById(etid);
    if (!level) {
        Log.Error("Failed to get currently entity level to prefetch ({}). Prefetch will stop for this session",
                  prefetchStart);
        return std::nullopt;
    }
    return LevelLink{level->components().word_level_reference().referenced_level_id(),
                     level->components().derived().next_word_level_id()};
}

} // namespace

Task<bool> LevelDataManager::Init(int levelDataVersion) {
    const Environment& environment = *Environment::Current;
    _levelDataVersion = levelDataVersion;
    _baseUrl = fmt::format("{}LevelData/LevelData/{}/", environment.AssetPath(), environment.LevelDataSet);
    return CompletedTask(true);
}

std::string LevelDataManager::GetUrl(const std::string& levelId) const {
    return _baseUrl + LevelFileStem(levelId) + ".json";
}

// The version is part of the name, so files of another data version count as missing. The stem
// `abc` with version 12 gives `abc_12.json`.
std::filesystem::path LevelDataManager::GetLocalFileName(const std::string& levelId) const {
    return Paths::DataFolder() / fmt::format("{}_{}.json", LevelFileStem(levelId), _levelDataVersion);
}

bool LevelDataManager::HasLevelCached(const std::string& levelId) const {
    return AcceptLevelId(levelId) && std::filesystem::exists(GetLocalFileName(levelId));
}

std::optional<game::WordLevelComponent> LevelDataManager::LoadLevelImmediate(const std::string& levelId) {
    if (!HasLevelCached(levelId)) {
        return std::nullopt;
    }
    try {
        // A file that exists but cannot be read or parsed ends as nothing, just like a missing
        // one, which makes `LoadLevelAsync` download it again and overwrite it.
        return ParseProtoJson<game::WordLevelComponent>(GameFile::ReadAllText(GetLocalFileName(levelId)));
    } catch (const std::exception& error) {
        Log.Error("Caught exception loading level {} - {}", levelId, error.what());
        return std::nullopt;
    }
}

// The id is taken by value because the coroutine still uses it after the download, when a caller's
// string might be gone.
Task<std::optional<game::WordLevelComponent>> LevelDataManager::LoadLevelAsync(std::string levelId) {
    if (!AcceptLevelId(levelId)) {
        co_return std::nullopt;
    }
    if (auto cached = LoadLevelImmediate(levelId)) {
        co_return cached;
    }
    const std::string url = GetUrl(levelId);
    const std::optional<std::string> text = co_await ContentHost::Download(url);
    if (!text) {
        Log.Error("Failed to load level {} from {}", levelId, url);
        co_return std::nullopt;
    }
    game::WordLevelComponent level;
    try {
        // Parsing comes before writing, so that text which fails to parse is not stored by this
        // method.
        ParseProtoJson(*text, level);
    } catch (const std::invalid_argument& error) {
        Log.Error("Caught error loading level data {} {}", url, error.what());
        co_return std::nullopt;
    }
    GameFile::WriteAllText(GetLocalFileName(levelId), *text);
    co_return level;
}

void LevelDataManager::Update() {
    if (_isPrefeteching || !GameState::Player) {
        return;
    }
    // The remembered level begins at 0, so a player whose last attempted level is 0 starts no
    // prefetch.
    if (const int level = GameState::Player->Record().last_level_attempted(); level != _lastLevelPrefetchedFrom) {
        WrapErrors(BeginLevelPrefetch(level));
    }
}

Task<> LevelDataManager::BeginLevelPrefetch(int level) {
    Log.Info("Begin prefetch from {}", level);
    _isPrefeteching = true;
    _lastLevelPrefetchedFrom = level;

    int fetched = 0;
    std::optional<LevelLink> current = FindLevel(level, level);
    // `pass` doubles as the position in the daily puzzle queue: the first round takes entry 0 and
    // the level after the starting one, the second takes entry 1 and the level after that. The
    // starting level itself is not fetched.
    for (int pass = 0; current; ++pass) {
        if (Application::IsQuitRequested()) {
            Log.Info("Stopping as application is no longer playing");
            co_return;
        }
        co_await PrefetchDailyPuzzle(pass);
        // A next id of 0 or less marks the end of the chain.
        current = current->NextEtid > 0 ? FindLevel(current->NextEtid, level) : std::nullopt;
        if (!current) {
            co_return;
        }
        // Levels already on the device count as fetched too, since `PrefetchLevel` returns true
        // for them.
        if (co_await PrefetchLevel(current->LevelId)) {
            ++fetched;
        } else if (fetched >= PrefetchGoal) {
            Log.Error("Prefetch succeeded up to {}", PrefetchGoal);
            _isPrefeteching = false;
            co_return;
        }
    }
}

Task<> LevelDataManager::PrefetchDailyPuzzle(int position) {
    const auto& queue = GameState::Player->Record().daily_puzzle_queue_revised();
    // Past the end of the queue there is nothing to do. A cached puzzle is skipped here, which
    // also spares the pause that `PrefetchLevel` makes for one.
    if (position < queue.size() && !HasLevelCached(queue[position])) {
        co_await PrefetchLevel(queue[position]);
    }
}

Task<bool> LevelDataManager::PrefetchLevel(std::string levelId) {
    if (!AcceptLevelId(levelId)) {
        co_return false;
    }
    if (HasLevelCached(levelId)) {
        co_await Delay(PauseAfterCached);
        co_return true;
    }
    const std::optional<std::string> text = co_await ContentHost::Download(GetUrl(levelId));
    if (text) {
        // The text is stored without parsing; `LoadLevelImmediate` parses it when the level is
        // wanted.
        GameFile::WriteAllText(GetLocalFileName(levelId), *text);
        co_await Delay(PauseAfterDownload);
    }
    co_return text.has_value();
}

} // namespace glimmer
