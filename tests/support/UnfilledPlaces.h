#pragma once

#include "base/Offers.h"

#include <string>
#include <string_view>
#include <vector>

namespace glimmer::test {

/// The places of a hub that no feature has offered anything at, in the hub's order.
template <class T>
std::vector<std::string> Unfilled(const Offers<T>& offers) {
    std::vector<std::string> empty;
    for (const std::string_view place : offers.PlacesInOrder()) {
        if (!offers.Find(place)) {
            empty.emplace_back(place);
        }
    }
    return empty;
}

} // namespace glimmer::test
