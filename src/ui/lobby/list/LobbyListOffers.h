#pragma once

#include "base/Offers.h"
#include "engine/core/Task.h"
#include "ui/lobby/list/LobbyRows.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace glimmer {

/// A feature's rows in the home tab's list of matches.
struct LobbyListRows {
    /// The rows' own layout ("UI/TeamEvents/TeamEventListRow"), which the list makes for each of them.
    std::string Layout;
    /// The rows to show now, none while the feature has nothing to show. Asked at every rebuild of the list.
    std::function<Task<LobbyRows>()> Rows;
    /// Whether the feature may have rows now, as when it is unlocked: the list, while it shows, is rebuilt as soon as
    /// this changes. It may be empty.
    std::function<bool()> IsOffered;
    /// What the rows show that can change with neither a command nor a match, such as the events that run for my team:
    /// the list, while it shows, asks it each second and is rebuilt as soon as it differs from what it was built with.
    /// It may be empty.
    std::function<std::vector<int64_t>()> Follows = {};

    /// One row of a kind that needs no more than its type, shown while `isShown` holds.
    static LobbyListRows While(std::string layout, LobbyCellType type, std::function<bool()> isShown) {
        return {.Layout = std::move(layout),
                .Rows =
                    [type, isShown] {
                        LobbyRows rows;
                        if (isShown()) {
                            rows.push_back(std::make_shared<LobbyCellData>(type));
                        }
                        return CompletedTask(std::move(rows));
                    },
                .IsOffered = isShown};
    }
};

/// The list asks these at their places: the solo modes at the top while there is no carousel ("DailyChallenge",
/// "Quibbo"), the invitation below the carousel ("ConnectFriends"), and the team events below the matches to play.
inline Offers<LobbyListRows> LobbyListOffers{"The lobby list's rows",
                                             {"DailyChallenge", "Quibbo", "ConnectFriends", "TeamEvents"}};

/// An event's row among those that top up a short list (`FillOpenSlots`).
struct LobbyOpenEvent {
    /// The row's own layout, which the list makes for it.
    std::string Layout;
    /// Whether the event has a free game to offer now. The list, while it shows, asks it each second and is rebuilt as
    /// soon as it changes, as when the event ends.
    std::function<bool()> HasFreePlay;
};

inline Offers<LobbyOpenEvent> LobbyOpenEvents{"The lobby list's open events",
                                              {"DuelJourney", "HighScore", "TotalScore"}};

} // namespace glimmer
