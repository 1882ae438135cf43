#pragma once

#include "schema/values.pb.h"

#include <optional>
#include <string>
#include <string_view>

namespace glimmer {

namespace ApplicationVersion {

/// Reads "major.minor.build" and ignores further pieces. Any other text is logged as an error and gives nothing.
std::optional<game::ApplicationVersion> TryParse(std::string_view line);

/// As TryParse, but an unreadable text gives 0.0.0.
game::ApplicationVersion Parse(std::string_view line);

} // namespace ApplicationVersion

/// "1.2.034". The form is part of the names of content files.
std::string ToVersionString(const game::ApplicationVersion& version);

bool IsAtleast(const game::ApplicationVersion& version, const game::ApplicationVersion& other);
bool IsAtleast(const game::ApplicationVersion& version, std::string_view other);
bool IsAfter(const game::ApplicationVersion& version, const game::ApplicationVersion& other);
bool IsExactly(const game::ApplicationVersion& version, const game::ApplicationVersion& other);

} // namespace glimmer
