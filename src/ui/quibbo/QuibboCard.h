#pragma once

#include "base/TimeFormat.h"
#include "common/DateTime.h"
#include "engine/ui/StateSwitch.h"
#include "engine/ui/TextLabel.h"
#include "ui/lobby/Ticker.h"

namespace glimmer {

/// The current word of a Quibbo board, as far as the lobby tells of it.
struct QuibboOffer {
    int BoardEtid = 0;
    DateTime EndTime;
    bool IsHardMode = false;
    /// The board costs a video, and the word has not been started.
    bool NeedsVideo = false;
    bool Finished = false;
    bool FinishedCorrectly = false;
    /// 0 while streaks are off.
    int Streak = 0;
    /// A tap leads to the leaderboard instead of the game.
    bool OpensLeaderboard = false;
};

/// The way into Quibbo, with the streak and the time until the next word. It is hidden while there is no word. When
/// its word ends while it shows, it takes up the next one, as a new setup would.
class QuibboCard final : public Behaviour {
public:
    enum class Place { List, Carousel };

    Task<> UpdateUI(Place place);
    void Show(const QuibboOffer& offer);

private:
    void Update() override;
    void RenderTimer();
    /// Shows the word that runs now, or hides the card without one.
    Task<> ShowCurrentWord();
    Task<> OnClicked();

    Element<TextLabel> TimerText{this, "timerText"};
    Element<> StreakContainer{this, "streakContainer"};
    Element<TextLabel> StreakText{this, "streakText"};
    Element<> HardMode{this, "hardMode"};
    struct Price : LayoutStates<Price> {
        static constexpr State Free{"not"}, Video{"rv"};
    };
    struct Today : LayoutStates<Today> {
        static constexpr State Playable{"playable"}, Waiting{"waiting"};
    };
    struct Outcome : LayoutStates<Outcome> {
        static constexpr State Won{"win"}, Lost{"lose"};
    };

    Switch<Price> RvButtonSwitch{this, "rvButtonSwitch"};
    Switch<Today> UnlockedStateSwitch{this, "unlockedStateSwitch"};
    Switch<Outcome> WaitingStateSwitch{this, "waitingStateSwitch"};
    Tap _card{this, "card", &QuibboCard::OnClicked};
    QuibboOffer _offer;
    Place _place = Place::List;
    bool _isLoading = false;
    /// The end of the word last taken up again, once for each word.
    std::optional<DateTime> _reloadedAt;
    Ticker _ticker{50ms};
    StringUtils::CountdownMemo _timerText;
    bool _isClicking = false;
};

} // namespace glimmer
