#pragma once

#include "common/Json.h"
#include "schema/grants.pb.h"

#include <optional>
#include <string_view>
#include <vector>

/// Grant lists that arrive at run time. Templates are looked up through the active player; a failure is logged.
namespace glimmer::ParseUtils {

/// Reads the JSON form of a `GenericGrantList`, in which templates may be given by name.
std::optional<std::vector<game::Grant>> ParseGrantList(std::string_view json);

/// Appends a list's resource grants. Stops at the first bad element with false; what was appended before it stays.
bool ParseGrantList(const Json& grants, std::vector<game::Grant>& targetList);

} // namespace glimmer::ParseUtils
