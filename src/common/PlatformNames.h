#pragma once

/// The names by which content files and stores tell the phone platforms apart.
namespace glimmer::PlatformNames {

inline constexpr char Unknown[] = "unknown";
inline constexpr char Android[] = "android";
inline constexpr char IOS[] = "ios";
inline constexpr char Editor[] = "editor";

/// The platform in the names of content files, which the desktop build shares with Android.
inline constexpr char NonEditor[] = "android";

} // namespace glimmer::PlatformNames
