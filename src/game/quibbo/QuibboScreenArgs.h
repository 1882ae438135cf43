#pragma once

namespace glimmer {

/// What the Quibbo screen is shown with.
struct QuibboScreenArgs {
    static constexpr auto ScreenId = "Quibbo";

    int gameBoardEtid = 0;
    /// Played as a step of a quest: no offers, no rewards, no statistics and no next board.
    bool isProgressionQuest = false;
};

} // namespace glimmer
