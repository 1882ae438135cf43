/*
 * Forwards each line to `Sink`, and drops it while no sink is set.
 */
#include "base/logging/Tracing.h"

namespace glimmer {

void Tracing::Log(std::string line) {
    if (Sink) {
        Sink->Log(std::move(line));
    }
}

void Tracing::ErrorLog(std::string line) {
    if (Sink) {
        Sink->ErrorLog(std::move(line));
    }
}

} // namespace glimmer
