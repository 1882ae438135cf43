/*
 * Replaces template names by numeric ids in the raw JSON text and parses the result.
 * PreprocessEntityTemplates first collects all names, asks the mapper for their ids in one call,
 * and then handles template by template: assign the id, replace the names in the text, parse. Any
 * failure there ends the whole run with an exception. ReplaceEntityTemplateNames uses the same
 * replacement for other text, but looks names up in a finished library and tolerates unknown ones.
 */
#include "content/compiler/EntityTemplatePreprocessor.h"

#include "base/GameConstants.h"
#include "common/Containers.h"
#include "common/DeploymentSettings.h"
#include "common/Parse.h"
#include "common/Text.h"
#include "common/http/HttpRequestManager.h"
#include "content/EntityTemplate.h"
#include "content/IEntityTemplateProvider.h"
#include "engine/core/Logger.h"

namespace glimmer::EntityTemplatePreprocessor {
namespace {

constexpr Logger Log{"EntityTemplatePreprocessor"};

// The opening quote is part of the pattern, so "e_" in the middle of a string does not start a
// name.
constexpr std::string_view NameOpening = "\"e_";
constexpr auto NotFound = std::string_view::npos;

[[noreturn]] void LogAndThrow(const std::string& message) {
    Log.Error("{}", message);
    throw std::runtime_error(message);
}

// Expects a name, a tab and a number on each line: "e_coin", tab, "12" gives e_coin the id 12.
// Blank lines are skipped, and any other line fails the whole answer.
ContentIds ParseRecords(std::string_view answer) {
    ContentIds ids;
    for (const std::string& line : Split(answer, '\n')) {
        if (IsBlank(line)) {
            continue;
        }
        const std::vector<std::string> parts = Split(line, '\t');
        const std::optional<int> id = parts.size() == 2 ? TryParseInt(parts[1]) : std::nullopt;
        if (!id) {
            throw std::runtime_error("Got invalid record set back " + Trim(line));
        }
        ids[parts[0]] = *id;
    }
    return ids;
}

/// Where the quoted name that opens at a place closes, or `NotFound`.
using FindClosingQuote = std::size_t (*)(std::string_view text, std::size_t opening);

std::size_t NextQuote(std::string_view text, std::size_t opening) {
    return text.find('"', opening + 1);
}

// Takes everything up to the last quote of the line as the name, so a name has to be the last
// quoted text on its line. With two names on one line, both and what lies between them would be
// looked up as one.
std::size_t LastQuoteOfLine(std::string_view text, std::size_t opening) {
    const std::size_t last = text.rfind('"', text.find('\n', opening));
    // The search can run back to the opening quote itself, which means that the line has no
    // closing one.
    return last == opening ? NotFound : last;
}

/// Replaces each quoted name, quotes and all, by the id that `idOf` gives for it, if it gives one.
std::string ReplaceNames(std::string_view text, FindClosingQuote findClosing,
                         const std::function<std::optional<int>(std::string_view)>& idOf) {
    std::string replaced;
    // Marks the end of the source text already dealt with. For ["e_a",1] and the id 7, "[" and "7"
    // are written and `copied` moves behind the closing quote; the last line adds ",1]", which
    // gives [7,1]. The quotes go so that the id becomes a JSON number.
    std::size_t copied = 0;
    for (std::size_t opening = text.find(NameOpening); opening != NotFound;) {
        const std::size_t closing = findClosing(text, opening);
        if (closing != NotFound) {
            if (const std::optional<int> id = idOf(text.substr(opening + 1, closing - opening - 1))) {
                replaced += text.substr(copied, opening - copied);
                replaced += std::to_string(*id);
                copied = closing + 1;
            }
        }
        // Goes on behind the closing quote, or just behind the opening one if none was found. A
        // name without an id stays in the text, as the next copied stretch includes it.
        opening = text.find(NameOpening, (closing == NotFound ? opening : closing) + 1);
    }
    return replaced += text.substr(copied);
}

void TakeIn(ProcessedEntityTemplateSet& set, RawEntityTemplate raw) {
    if (!raw.Data.contains(EntityTemplateIdKey)) {
        throw std::runtime_error("Raw entity template didn't have an entity template id " + raw.FileName);
    }
    std::string name = SafeGetString(raw.Data, EntityTemplateIdKey);
    if (name.empty()) {
        throw std::runtime_error("Raw entity template didn't have a valid string " + raw.FileName);
    }
    // Enters the name with NULL_ETID as a placeholder until AssignId puts in the real id.
    if (!set.NameToId.try_emplace(name, NULL_ETID).second) {
        throw std::runtime_error("Duplicate entity template name " + raw.FileName);
    }
    set.ProcessedEntityTemplates.push_back({.EntityTemplateName = std::move(name),
                                            .FileName = std::move(raw.FileName),
                                            .FileCheckSum = std::move(raw.FileCheckSum),
                                            .SourceText = std::move(raw.SourceText)});
}

void AssignId(ProcessedEntityTemplateSet& set, ProcessedEntityTemplate& processed, const ContentIds& ids) {
    const std::string& name = processed.EntityTemplateName;
    const int* id = FindOrNull(ids, name);
    if (!id) {
        LogAndThrow("failed to map " + name);
    }
    // Two names with one id would end up as the same template, so this stops the run.
    if (!set.IdToName.try_emplace(*id, name).second) {
        LogAndThrow(fmt::format("Encountered duplicate id {} on et named {}", *id, name));
    }
    set.NameToId[name] = *id;
    processed.EntityTemplateId = *id;
}

void MapReferences(const ProcessedEntityTemplateSet& set, ProcessedEntityTemplate& processed, const ContentIds& ids) {
    const std::string& owner = processed.EntityTemplateName;
    processed.MappedText = ReplaceNames(processed.SourceText, LastQuoteOfLine, [&](std::string_view name) {
        const int* id = FindOrNull(ids, name);
        if (!id) {
            Log.Error("failed to map {} in {}", name, owner);
            throw std::runtime_error("failed to map " + owner);
        }
        // The mapper may know names that no template in this set has. All names were entered
        // before any text is mapped, so a reference to a later template is found as well; its id
        // comes from `ids`, because the entry in the set may still be the placeholder.
        if (!set.NameToId.contains(name)) {
            LogAndThrow(
                fmt::format("failed to map {} in {} this entity template seems to no longer exist", name, owner));
        }
        return *id;
    });
}

void ParseMappedText(ProcessedEntityTemplate& processed) {
    try {
        processed.OriginalData = Json::parse(processed.MappedText);
    } catch (const std::exception& error) {
        Log.Error("Caught error parsing json {} {}", processed.MappedText, error.what());
        throw;
    }
    // Inheritance is later merged into Data, while OriginalData keeps what the file itself says.
    processed.Data = processed.OriginalData;
}

} // namespace

// Sends one name per line and throws when the request fails, so no partial mapping is returned.
Task<ContentIds> MapContentIds(std::vector<std::string> uniqueIds) {
    Log.Info("Mapping {} IDs", uniqueIds.size());
    std::string body;
    for (const std::string& name : uniqueIds) {
        body += name + '\n';
    }
    const auto client = std::make_shared<HttpRequestManager>();
    const auto response = co_await client->Post(
        DeploymentSettings::Current().CmsBaseUrl, std::move(body),
        {.Query = {{"Action", "MapContentIds"}, {"ProductId", std::to_string(GameConstants::ProductId)}}});
    if (!response.Success) {
        throw std::runtime_error("Failed to remap content ids - " + response.RawText);
    }
    co_return ParseRecords(response.RawText);
}

Task<ProcessedEntityTemplateSet> PreprocessEntityTemplates(std::vector<RawEntityTemplate> rawTemplates,
                                                           ContentIdMapper mapIds) {
    ProcessedEntityTemplateSet set;
    std::vector<std::string> names;
    for (RawEntityTemplate& raw : rawTemplates) {
        TakeIn(set, std::move(raw));
        names.push_back(set.ProcessedEntityTemplates.back().EntityTemplateName);
    }
    const ContentIds ids = co_await mapIds(std::move(names));
    Log.Info("Got {} mappings back", ids.size());
    for (ProcessedEntityTemplate& processed : set.ProcessedEntityTemplates) {
        try {
            AssignId(set, processed, ids);
            MapReferences(set, processed, ids);
            ParseMappedText(processed);
        } catch (const std::exception&) {
            // Adds the file to the log, since the messages from the steps above name the template
            // or quote its text.
            Log.Error("Failed to preprocess {}", processed.FileName);
            throw;
        }
    }
    co_return set;
}

std::string ReplaceEntityTemplateNames(std::string_view sourceText, const IEntityTemplateProvider& templates) {
    // Ends a name at the next quote, so several names on one line work here, unlike in
    // MapReferences.
    return ReplaceNames(sourceText, NextQuote, [&](std::string_view name) -> std::optional<int> {
        const game::EntityTemplate* found = templates.GetEntityTemplateByNameThisIsExpensive(name);
        if (!found) {
            Log.Error("failed to lookup etid for {} - not replacing", name);
            return std::nullopt;
        }
        return found->entity_template_id();
    });
}

} // namespace glimmer::EntityTemplatePreprocessor
