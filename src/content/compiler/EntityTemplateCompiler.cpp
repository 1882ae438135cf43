/*
 * Runs the whole compilation: reads the JSON sources, has their names replaced by ids, then loads
 * and indexes a ContentSet. A file that cannot be read or a set that does not load gives nothing,
 * while exceptions from the preprocessing pass through to whoever awaits the task.
 */
#include "content/compiler/EntityTemplateCompiler.h"

#include "common/GameFile.h"
#include "content/compiler/ContentSet.h"
#include "engine/core/Logger.h"
#include "engine/core/Paths.h"

namespace glimmer::EntityTemplateCompiler {
namespace {

constexpr Logger Log{"EntityTemplateCompiler"};

std::optional<std::vector<RawEntityTemplate>> ReadSources(const std::filesystem::path& folder) {
    std::vector<RawEntityTemplate> sources;
    for (const std::filesystem::path& file : FileUtils::GatherFiles(folder)) {
        // Compares the bare ending, in lower case and without a dot; other files are skipped
        // silently.
        if (!file.string().ends_with("json")) {
            continue;
        }
        std::optional<RawEntityTemplate> source = RawEntityTemplate::Load(file);
        if (!source) {
            Log.Error("Failed to JSON parse file {}", file.string());
            return std::nullopt;
        }
        sources.push_back(std::move(*source));
    }
    return sources;
}

} // namespace

std::filesystem::path DataFolder() {
    return Paths::ProjectFolder() / "content";
}

Task<std::optional<game::ContentSet>> LoadContentSetFromDataFolder() {
    return LoadContentSetFromFolder(DataFolder());
}

// The parameters are taken by value because the coroutine still uses the path after it has been
// suspended.
Task<std::optional<game::ContentSet>> LoadContentSetFromFolder(std::filesystem::path path, ContentIdMapper mapIds) {
    Log.Info("Beginning load from {}", path.string());
    auto sources = ReadSources(path);
    if (!sources) {
        co_return std::nullopt;
    }
    auto processed = co_await EntityTemplatePreprocessor::PreprocessEntityTemplates(std::move(*sources), mapIds);
    Log.Info("Beginning merge and protobuf parse from {} found {} total entity templates", path.string(),
             processed.ProcessedEntityTemplates.size());
    ContentSet set;
    if (!set.Load(std::move(processed))) {
        co_return std::nullopt;
    }
    // Has to follow a successful Load, whose checksums and order it uses.
    set.GenerateIndex();
    co_return set.Record();
}

} // namespace glimmer::EntityTemplateCompiler
