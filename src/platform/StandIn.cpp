#include "platform/StandIn.h"

#include <vector>

namespace glimmer {
namespace {

std::vector<std::shared_ptr<void>> standIns;

} // namespace

void StandIns::Reset() {
    standIns.clear();
}

void StandIns::Keep(std::shared_ptr<void> standIn) {
    standIns.push_back(std::move(standIn));
}

} // namespace glimmer
