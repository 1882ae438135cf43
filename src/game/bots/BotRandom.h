#pragma once

#include "common/OwnRandom.h"

namespace glimmer {

/// What the bots draw from: their words and scores, the order in which they know their words, their greetings and the
/// delays of their scheduled matches. No screen draws from it, so what the player sees does not steer a bot.
inline Random& BotRandom() {
    return OwnRandom("Bots");
}

} // namespace glimmer
