#pragma once

#include "backend/core/Call.h"

namespace glimmer::backend::rewarded {

/// Forgets the player's record of the programme, with the e-mail addresses of its orders.
void Erase(Database& db, PlayerId player);

} // namespace glimmer::backend::rewarded
