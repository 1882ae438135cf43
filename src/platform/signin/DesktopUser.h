#pragma once

#include <string>
#include <string_view>

/// The one person whom the desktop's stand-ins know, and who agrees to whatever they ask.
namespace glimmer::DesktopUser {

inline constexpr char GivenName[] = "Robin";
inline constexpr char FamilyName[] = "Reed";
inline constexpr char FullName[] = "Robin Reed";
inline constexpr char Email[] = "robin.reed@example.com";

/// A secret that is drawn once for each data folder and provider. The backend knows the provider's user by it.
std::string TokenFor(std::string_view provider);

} // namespace glimmer::DesktopUser
