#pragma once

#include <string>

namespace glimmer::test {

/// Adds a promotion code as a developer does, through the admin action of a backend started with `dev`, in the name
/// of the player who is signed in. Throws when the backend refuses.
void AddPromoCode(const std::string& code, const std::string& contents);

} // namespace glimmer::test
