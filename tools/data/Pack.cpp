/*
 * Builds the game's content from a project folder: compiles the entity templates and the texts,
 * validates them together, then writes the baked sheets and the content pack to the build folder.
 * Each step throws or passes its result to the next, and validation comes before both writing
 * steps, so faulty content never reaches them.
 */
#include "Commands.h"
#include "base/GameConstants.h"
#include "base/localization/TextSources.h"
#include "common/GameFile.h"
#include "content/compiler/ContentIdTable.h"
#include "content/compiler/ContentPack.h"
#include "content/compiler/ContentValidator.h"
#include "content/compiler/EntityTemplateCompiler.h"
#include "engine/core/Logger.h"

#include <fmt/format.h>

#include <set>

namespace glimmer::data {
namespace {

namespace fs = std::filesystem;

// The ids that the game's code knows are parsed from the text of its own header and go into the id
// table, whose mapper then gives the template compiler its ids.
game::ContentSet Compile(const fs::path& project) {
    const fs::path content = project / "content";
    const ContentIds knownIds =
        ContentIdTable::ParseKnownIds(GameFile::ReadAllText(project / "src/content/KnownETs.h"));
    const ContentIdMapper mapIds = ContentIdTable::Mapper(ContentIdTable::Load(content, knownIds));
    // The table answers at once, so the task never has to wait.
    std::optional<game::ContentSet> set = EntityTemplateCompiler::LoadContentSetFromFolder(content, mapIds).Result();
    if (!set) {
        throw std::runtime_error("The content does not compile.");
    }
    // The move is needed because returning the dereferenced optional would copy the whole set.
    return std::move(*set);
}

/// The paths by which the game can ask for the files of a folder: with their endings or without.
std::set<std::string> AssetPaths(const fs::path& folder) {
    std::set<std::string> paths;
    for (const fs::path& file : FileUtils::GatherFiles(folder)) {
        // A file "ui/coin.png" below the folder gives "ui/coin.png" and "ui/coin". The full path
        // must be inserted first, because replace_extension changes `path` itself. The generic
        // form has forward slashes on every platform.
        fs::path path = file.lexically_relative(folder);
        paths.insert(path.generic_string());
        paths.insert(path.replace_extension().generic_string());
    }
    return paths;
}

// When two files carry the same template name, the one gathered last is kept.
std::map<std::string, std::string> FilesByTemplateName(const fs::path& contentFolder) {
    std::map<std::string, std::string> files;
    for (const fs::path& file : FileUtils::GatherFiles(contentFolder)) {
        if (file.extension() == ".json") {
            files[SafeGetString(ParseJson(GameFile::ReadAllText(file)), EntityTemplateIdKey)] = file.string();
        }
    }
    return files;
}

void Validate(const fs::path& project, const game::ContentSet& content, const game::LocalizationSet& english) {
    const std::set<std::string> assets = AssetPaths(project / "assets");
    const std::vector<ContentProblem> problems =
        ValidateContent(content, {.HasAsset = [&](const std::string& path) { return assets.contains(path); },
                                  .HasText = [&](const game::LocalizationKey& key) { return HasText(english, key); }});
    if (problems.empty()) {
        return;
    }
    // Gathered only after a problem is found, since it reads and parses every JSON file of the
    // content again.
    auto files = FilesByTemplateName(project / "content");
    std::string report = "The content is faulty.";
    for (const ContentProblem& problem : problems) {
        const std::string& name = content.index().entity_id_to_name().at(problem.EntityTemplateId);
        // A name without a file gets an empty string from the map, so the problem is still
        // reported. All problems go into one exception, so that one run shows them all.
        report += fmt::format("\n{}: {}", files[name], problem.Reason);
    }
    throw std::runtime_error(report);
}

} // namespace

void Pack(Operands operands) {
    const fs::path project = operands[0];
    const fs::path output = operands[1];
    Logging::SetConsoleLevel(LogLevel::Warn);

    const game::ContentSet content = Compile(project);
    const std::vector<game::LocalizationSet> texts = CompileTexts(project / "content");
    // The first set serves as the English one, so this relies on the order in which CompileTexts
    // returns the sets.
    Validate(project, content, texts.front());

    for (const game::LocalizationSet& set : texts) {
        WriteBakedSheets(set, output / "assets");
    }
    ContentPack::Write(content, texts, GameConstants::EnvName(), output / "content");
}

} // namespace glimmer::data
