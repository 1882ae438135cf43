#pragma once

#include "common/Json.h"

#include <filesystem>
#include <optional>
#include <string>

namespace glimmer {

inline constexpr const char* EntityTemplateIdKey = "entityTemplateId";
inline constexpr const char* EntityTemplateInheritsKey = "inherits";

/// One source file of the content, as it was read.
struct RawEntityTemplate {
    Json Data;
    std::string FileName;
    std::string FileCheckSum;
    std::string SourceText;

    /// Nothing, with the reason logged, unless the file holds a JSON object.
    static std::optional<RawEntityTemplate> Load(const std::filesystem::path& fileName);
};

} // namespace glimmer
