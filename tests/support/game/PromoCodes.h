#pragma once

#include <string>

namespace glimmer::test {

/// Adds a promotion code as a developer does, through the admin action of a backend started with `dev`, in the name
/// of the player who is signed in, for so many claims of all players (0 for any number). Throws when the backend
/// refuses.
void AddPromoCode(const std::string& code, const std::string& contents, int maxClaims = 0);

} // namespace glimmer::test
