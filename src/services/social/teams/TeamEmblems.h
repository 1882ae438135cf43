#pragma once

#include <span>
#include <string>
#include <string_view>

/// The emblems that ship with the game. An emblem's name comes from the team service, and so from other players: it is
/// shown only through `AssetPath`, which never leaves the packaged emblems.
namespace glimmer::TeamEmblems {

inline constexpr std::string_view Folder = "UI/TeamEmblems/";
/// Stands in for a name that no packaged emblem has.
inline constexpr std::string_view Default = "Star";

/// Every packaged emblem's name, in the order the pickers show them.
std::span<const std::string_view> Packaged();
bool IsPackaged(std::string_view name);
/// "UI/TeamEmblems/<name>" for a packaged emblem; the default emblem's path for any other name, the empty one too.
std::string AssetPath(std::string_view name);

} // namespace glimmer::TeamEmblems
