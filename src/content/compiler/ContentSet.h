#pragma once

#include "content/compiler/EntityTemplatePreprocessor.h"
#include "schema/templates.pb.h"

#include <map>
#include <string>
#include <vector>

namespace glimmer {

/// A content library in the making: `Load` it once, `GenerateIndex` once, then take its record.
class ContentSet {
public:
    /// Flattens inheritance, parses every template and works out the derived facts. A failure is logged.
    bool Load(EntityTemplatePreprocessor::ProcessedEntityTemplateSet set);
    void GenerateIndex();

    const game::ContentSet& Record() const { return _record; }

    /// The child wins everywhere. Objects merge key by key; a child's list replaces the parent's whole.
    static void Merge(Json& child, const Json& parent);

private:
    using Source = EntityTemplatePreprocessor::ProcessedEntityTemplate;

    bool TakeIn(const std::vector<Source>& sources);
    bool CheckParentsExist(const std::vector<Source>& sources) const;
    bool Parse(const Source& source);
    void DoDerivations();

    game::ContentSet _record;
    std::map<int, std::string> _idToName;
    std::vector<int> _libraryOrder; ///< As flattening completed them: parents before their children.
};

} // namespace glimmer
