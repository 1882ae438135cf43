#pragma once

#include "backend/LocalBackend.h"
#include "common/Json.h"

#include <functional>

namespace glimmer::test {

/// The backend's own config, with its file of that name ("teams.json") as `change` leaves it. `name` tells apart the
/// folders of a run.
backend::BackendOptions WithConfig(std::string_view name, std::string_view file,
                                   const std::function<void(Json& content)>& change);
/// The backend's own events, as `change` leaves them. `name` tells apart the folders of a run.
backend::BackendOptions WithEvents(std::string_view name, const std::function<void(Json& events)>& change);
/// The backend's own events, and a daily solo event with two score prizes ("solo_sprint"), which the pond's schedule
/// does not run. With `highScorePrizes` the high-score event also pays its first ten places from the service; with
/// `hideFirstPrizesAmount` the solo event's first prize does not say how much it pays.
backend::BackendOptions WithSoloEvent(bool highScorePrizes = false, bool hideFirstPrizesAmount = false);
/// With a daily board of Quibbo points, which the backend's bots fill.
backend::BackendOptions WithQuibboLeaderboard();

/// Opens the chest of an event's prize with taps, and runs until it has gone. False when none showed within a few
/// seconds, or it stayed.
bool OpenEventChest();

} // namespace glimmer::test
