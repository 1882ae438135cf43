#pragma once

#include "base/PanicSolution.h"

#include <exception>
#include <optional>

namespace glimmer {

/// A full disk or another failure of the device's files, in the player's words, which name no path and no code; none
/// for another error. The file system's own words are for the log.
std::optional<PanicReason> FileErrorPanic(const std::exception& error);

} // namespace glimmer
