#pragma once

#include "content/compiler/RawEntityTemplate.h"
#include "engine/core/Task.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace glimmer {

class IEntityTemplateProvider;

/// Template ids by name.
using ContentIds = std::map<std::string, int, std::less<>>;
/// Answers which ids the given template names have.
using ContentIdMapper = std::function<Task<ContentIds>(std::vector<std::string> names)>;

/// Turns the template names ("e_...") that authors write into the ids that the game uses.
namespace EntityTemplatePreprocessor {

struct ProcessedEntityTemplate {
    int EntityTemplateId = -1;
    std::string EntityTemplateName;
    Json OriginalData;
    Json Data; ///< Flattening merges the parent's data into this copy.
    std::string FileName;
    std::string FileCheckSum;
    std::string SourceText;
    std::string MappedText;
};

struct ProcessedEntityTemplateSet {
    ContentIds NameToId;
    std::map<int, std::string> IdToName;
    std::vector<ProcessedEntityTemplate> ProcessedEntityTemplates;
};

/// Asks the content-management service for the ids. A failure is thrown.
Task<ContentIds> MapContentIds(std::vector<std::string> uniqueIds);

/// A name must be the last quoted text on its line. A failure is thrown.
Task<ProcessedEntityTemplateSet> PreprocessEntityTemplates(std::vector<RawEntityTemplate> rawTemplates,
                                                           ContentIdMapper mapIds = MapContentIds);

/// Replaces every quoted name of a loaded template by its id; an unknown name is logged and stays.
std::string ReplaceEntityTemplateNames(std::string_view sourceText, const IEntityTemplateProvider& templates);

} // namespace EntityTemplatePreprocessor
} // namespace glimmer
