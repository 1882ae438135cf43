#pragma once

#include "content/compiler/EntityTemplatePreprocessor.h"

#include <filesystem>

/// The checked-in ids of the templates, which stand in for the content-management service when the pack is built.
///
/// Each folder of the content may hold an "ids.txt" with lines of a template's name and its id. A template that the
/// code reaches for gives the name of its `KnownETs` constant instead of a number, so that the two cannot disagree.
namespace glimmer::ContentIdTable {

/// Ids below this belong to `KnownETs`.
inline constexpr int FirstFreeId = 200'000;

/// The constants that the text of KnownETs.h declares.
ContentIds ParseKnownIds(const std::string& header);

/// Gathers every table under the folder. A bad line, or a name or id given twice, is thrown with its place.
ContentIds Load(const std::filesystem::path& contentFolder, const ContentIds& knownIds);

/// A mapper that answers from the table.
ContentIdMapper Mapper(ContentIds table);

} // namespace glimmer::ContentIdTable
