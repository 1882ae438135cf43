#pragma once

#include "schema/word_level_state.pb.h"

#include <optional>
#include <string>

namespace glimmer {

/// Only a default coin pays: for a coin of any other kind, why it cannot be redeemed.
std::optional<std::string> WhyCoinCannotBeRedeemed(const game::CoinLetter& letter);

} // namespace glimmer
