#pragma once

#include "engine/scene/Element.h"
#include "engine/ui/TextLabel.h"

#include <limits>

namespace glimmer {

/// The lobby's small league button: my league's name, my place on its board and the season's time left. A tap opens
/// the leagues tab. It pulses when the lobby shows after points were added. `UI/Leagues/LeagueHudButton.qml` on the
/// feature bar, `UI/Leagues/LeagueHudPill.qml` on the home tab.
class LeagueHudButton final : public Behaviour {
public:
    static constexpr char Layout[] = "UI/Leagues/LeagueHudButton";
    static constexpr auto PointsUpdatedFlag = "league_points_updated";

    /// Shown on the bar while leagues are unlocked and I am registered in enabled leagues.
    static bool IsShown();

    void Init();
    /// On the feature bar, which shows it while `IsShown` holds and is asked again whenever my league state changes.
    void InitOnFeatureBar();
    void Render();
    void OnLeaguesButtonClicked();
    /// Arriving in the lobby: renders, and pulses once for points added since.
    void OnViewLobby();
    void PlayPulseSequence();

protected:
    void Update() override;
    /// The service's answer replaced my league state: registering may have put me in a league.
    void OnMyProfileUpdated();

private:
    Element<TextLabel> RemainingTime{this, "remainingTime"};
    Element<TextLabel> Position{this, "position"};
    Element<TextLabel> LeagueLabel{this, "leagueLabel"};
    Tap _button{this, "button", &LeagueHudButton::OnLeaguesButtonClicked};

    double lastUpdated = std::numeric_limits<double>::lowest();
    bool _isSubscribed = false;
    bool _isOnFeatureBar = false;
};

} // namespace glimmer
