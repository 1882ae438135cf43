#pragma once

#include "backend/core/Call.h"

namespace glimmer::backend::liveops {

/// The "LiveOpsInit" block of the social start-up: the operations that ran lately, run now or come next.
Json Describe(const Call& call);

} // namespace glimmer::backend::liveops
