/*
 * Reads, writes and compares three-part version numbers. Parsing turns any failure into an empty
 * result or 0.0.0, and the comparisons all go through `Numbers`, so they share one ordering.
 */
#include "common/ApplicationVersion.h"

#include "common/Containers.h"
#include "common/Parse.h"
#include "common/Text.h"
#include "engine/core/Logger.h"

#include <tuple>

namespace glimmer {
namespace {

constexpr Logger Log{"Studio.Game.ApplicationVersion"};

// Tuples compare from left to right as numbers, not as text: 1.10.2 is after 1.9.50 because 10
// exceeds 9.
auto Numbers(const game::ApplicationVersion& version) {
    return std::tuple(version.major_version(), version.minor_version(), version.build_version());
}

} // namespace

std::optional<game::ApplicationVersion> ApplicationVersion::TryParse(std::string_view line) {
    const std::vector<std::string> pieces = Split(line, '.');
    try {
        game::ApplicationVersion version;
        // `At` throws when a piece is missing, so "1.2" fails at the third piece and ends in the
        // handler below.
        version.set_major_version(ParseInt(At(pieces, 0)));
        version.set_minor_version(ParseInt(At(pieces, 1)));
        version.set_build_version(ParseInt(At(pieces, 2)));
        return version;
    } catch (const std::logic_error& error) {
        Log.Error("Caught parse exception parsing application version from {} Setting to 0.0.0 {}", line, error.what());
        return std::nullopt;
    }
}

game::ApplicationVersion ApplicationVersion::Parse(std::string_view line) {
    return TryParse(line).value_or(game::ApplicationVersion());
}

std::string ToVersionString(const game::ApplicationVersion& version) {
    const int build = version.build_version();
    // Pads the build to at least three digits: 5 becomes "005", 34 becomes "034", and 1234 stays
    // as it is.
    const char* const padding = build < 10 ? "00" : build < 100 ? "0" : "";
    return fmt::format("{}.{}.{}{}", version.major_version(), version.minor_version(), padding, build);
}

bool IsAtleast(const game::ApplicationVersion& version, const game::ApplicationVersion& other) {
    return Numbers(version) >= Numbers(other);
}

// An unreadable `other` counts as 0.0.0.
bool IsAtleast(const game::ApplicationVersion& version, std::string_view other) {
    return IsAtleast(version, ApplicationVersion::Parse(other));
}

bool IsAfter(const game::ApplicationVersion& version, const game::ApplicationVersion& other) {
    return Numbers(version) > Numbers(other);
}

bool IsExactly(const game::ApplicationVersion& version, const game::ApplicationVersion& other) {
    return Numbers(version) == Numbers(other);
}

} // namespace glimmer
