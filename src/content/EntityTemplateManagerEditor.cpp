/*
 * Loads templates from the authors' data folder instead of a downloaded pack. A cache file in that
 * folder holds the last compiled set and is used while no file is newer; otherwise the folder is
 * compiled and the cache rewritten. Both ways end in `InitFromContentLibrary`, which hands the set
 * to the lookups.
 */
#include "content/EntityTemplateManager.h"

#include "common/GameFile.h"
#include "common/ProtoJson.h"
#include "content/compiler/EntityTemplateCompiler.h"
#include "engine/core/Logger.h"

#include <algorithm>

namespace glimmer {
namespace {

constexpr Logger Log{"EntityTemplateManager"};

using EditorOptions = EntityTemplateManager::EditorOptions;

std::filesystem::path CacheFile(const std::filesystem::path& dataFolder) {
    return dataFolder / ".CachedContentLib";
}

bool IsCacheFresh(const std::filesystem::path& dataFolder) {
    if (!std::filesystem::exists(CacheFile(dataFolder))) {
        return false;
    }
    const auto cachedAt = std::filesystem::last_write_time(CacheFile(dataFolder));
    // The comparison is strict, so the cache file does not outdate itself if it is among the
    // gathered files.
    return std::ranges::none_of(FileUtils::GatherFiles(dataFolder),
                                [&](const auto& file) { return std::filesystem::last_write_time(file) > cachedAt; });
}

// The parameters are taken by value because a coroutine may resume after the caller's arguments
// are gone. The cache is written only on success, so a failed compile leaves the former one
// untouched.
Task<std::optional<game::ContentSet>> CompileAndCache(std::filesystem::path dataFolder, std::string whenFailed) {
    auto set = co_await EntityTemplateCompiler::LoadContentSetFromFolder(dataFolder);
    if (set) {
        GameFile::WriteAllBytes(CacheFile(dataFolder), set->SerializeAsString());
    } else {
        Log.Error("{}", whenFailed);
    }
    co_return set;
}

Task<std::optional<game::ContentSet>> ReadCacheOrCompile(std::filesystem::path dataFolder) {
    try {
        co_return ParseProtoBytes<game::ContentSet>(GameFile::ReadAllBytes(CacheFile(dataFolder)));
    } catch (const std::exception& error) {
        Log.Error("Caught exception parsing from library, automatically regenerating - exception was {}", error.what());
    }
    // C++ allows no `co_await` inside a catch handler, so the fallback stands after it and is
    // reached only when reading failed.
    co_return co_await CompileAndCache(dataFolder,
                                       "Failed to parse library after failing to read cached version, aborting");
}

/// After a failure the notice stays up.
Task<std::optional<game::ContentSet>> CompileBehindNotice(EditorOptions options) {
    if (options.ShowLongOperation) {
        co_await options.ShowLongOperation("Compiling Levels", "This can take up to 5 minutes");
    }
    auto set = co_await CompileAndCache(options.DataFolder, "Failed to parse library");
    if (set && options.HideLongOperation) {
        options.HideLongOperation();
    }
    co_return set;
}

} // namespace

bool EntityTemplateManager::InitFromContentLibrary(game::ContentSet set) {
    UseContentSet(std::move(set));
    Log.Error("Loaded from content library!");
    Log.Error("Initialized index!");
    return true;
}

Task<bool> EntityTemplateManager::LoadFromCachedEditorContent(EditorOptions options) {
    if (options.DataFolder.empty()) {
        options.DataFolder = EntityTemplateCompiler::DataFolder();
    }
    // Each callback falls back on its own, and both may still be empty; `CompileBehindNotice` then
    // compiles without a notice.
    if (!options.ShowLongOperation) {
        options.ShowLongOperation = MainObjectNotice.Show;
    }
    if (!options.HideLongOperation) {
        options.HideLongOperation = MainObjectNotice.Hide;
    }
    const bool useCache = !_ignoreEditorCache && IsCacheFresh(options.DataFolder);
    // Only the chosen task is created. A fresh but unreadable cache is recompiled without the
    // notice.
    auto set = co_await (useCache ? ReadCacheOrCompile(options.DataFolder) : CompileBehindNotice(options));
    co_return set&& InitFromContentLibrary(std::move(*set));
}

} // namespace glimmer
