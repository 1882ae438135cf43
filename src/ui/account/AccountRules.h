#pragma once

#include <optional>
#include <string>
#include <string_view>

/// What the account forms check before they ask a service. A problem is a message in the player's language.
namespace glimmer::AccountRules {

std::optional<std::string> ScreenNameProblem(std::string_view name);
std::optional<std::string> NewPasswordProblem(std::string_view password, std::string_view confirmation);

/// Why the social service refused a name.
std::string ScreenNameRefusal(int errorCode);

/// "Ada K" for "Ada king Lovelace".
std::string ScreenNameFromFullName(std::string_view fullName);

} // namespace glimmer::AccountRules
