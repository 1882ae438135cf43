#pragma once

#include "engine/scene/Element.h"

namespace glimmer {

/// The feature bar's button of the global leaderboard, whose tap opens the top of the progression board.
class LeaderboardHUDButton final : public Behaviour {
public:
    static constexpr char Layout[] = "UI/Leaderboards/LeaderboardHUDButton";

private:
    void OnClick();

    Tap _button{this, "button", &LeaderboardHUDButton::OnClick};
};

} // namespace glimmer
