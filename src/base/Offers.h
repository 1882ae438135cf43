#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace glimmer {

/// What features offer a hub: its home tab's pills, its planner's candidates, its reporters. The hub declares its
/// places by name, in the order in which it takes them, as the registry gives each moment's steps; each feature
/// fills its places from its `Install` function. So the hub keeps its own rules (which one shows, in what sequence,
/// under what gates) and names no feature's code.
///
///     // The hub's header
///     inline Offers<HomeAutoDialog> HomeAutoDialogs{"the home tab's automatic dialogs", {"SkipIts", "Teams"}};
///
///     // ui/teams/TeamScreensInstall.cpp
///     HomeAutoDialogs.Offer("Teams", {.TryShow = &TeamsTutorialDialog::TryAutoShow});
template <class T>
class Offers final {
public:
    using Places = std::vector<std::string_view>;

    /// `places` name static texts.
    Offers(std::string_view hub, Places places) : _hub(hub), _places(std::move(places)) {
        _offers.resize(_places.size());
    }
    Offers(const Offers&) = delete;
    Offers& operator=(const Offers&) = delete;

    /// Throws std::logic_error for a place that the hub lacks, which it would never take, or that holds an offer.
    void Offer(std::string_view place, T offer) {
        std::optional<T>& slot = _offers[IndexOf(place)];
        if (slot) {
            throw std::logic_error(fmt::format("{} hold an offer at {} already", _hub, place));
        }
        slot = std::move(offer);
    }

    /// Takes a place's offer back, and gives it, if there was one.
    std::optional<T> Withdraw(std::string_view place) { return std::exchange(_offers[IndexOf(place)], std::nullopt); }

    /// The offer at a place, or null.
    const T* Find(std::string_view place) const {
        const std::optional<T>& slot = _offers[IndexOf(place)];
        return slot ? &*slot : nullptr;
    }

    /// What is offered, in the hub's order. Stays valid until the next offer or withdrawal.
    std::vector<const T*> InOrder() const {
        std::vector<const T*> offered;
        for (const std::optional<T>& slot : _offers) {
            if (slot) {
                offered.push_back(&*slot);
            }
        }
        return offered;
    }

    const Places& PlacesInOrder() const { return _places; }

private:
    size_t IndexOf(std::string_view place) const {
        const auto found = std::ranges::find(_places, place);
        if (found == _places.end()) {
            throw std::logic_error(fmt::format("{} have no place {}", _hub, place));
        }
        return static_cast<size_t>(found - _places.begin());
    }

    std::string _hub;
    Places _places;
    std::vector<std::optional<T>> _offers;
};

/// Which of the offers apply now, in their order, by each one's `IsOffered` (false where it has none): a view that
/// shows them keeps the answer of its last rebuild and rebuilds when the answer changes, as when a feature unlocks.
template <class T>
std::vector<bool> WhichAreOffered(const Offers<T>& offers) {
    std::vector<bool> offered;
    for (const T* offer : offers.InOrder()) {
        offered.push_back(offer->IsOffered && offer->IsOffered());
    }
    return offered;
}

} // namespace glimmer
