#pragma once

#include "content/compiler/EntityTemplatePreprocessor.h"
#include "schema/templates.pb.h"

#include <filesystem>
#include <optional>

/// Compiles a folder of JSON files, one for each template, into a content library. Nothing comes of a folder with a
/// faulty template: the reason is logged, or thrown when it concerns the names and their ids.
namespace glimmer::EntityTemplateCompiler {

/// The project's content folder, on a development machine.
std::filesystem::path DataFolder();

Task<std::optional<game::ContentSet>> LoadContentSetFromDataFolder();
Task<std::optional<game::ContentSet>>
LoadContentSetFromFolder(std::filesystem::path path,
                         ContentIdMapper mapIds = EntityTemplatePreprocessor::MapContentIds);

} // namespace glimmer::EntityTemplateCompiler
