#pragma once

#include "engine/ui/StateSwitch.h"
#include "ui/lobby/Ticker.h"
#include "ui/lobby/list/LobbyRows.h"
#include "ui/widgets/profile/OpponentPresence.h"
#include "ui/widgets/profile/PlayerProfileWidget.h"

namespace glimmer {

/// One match in the lobby's list: the opponent, what happened last, the time left, and what the player can do.
class LobbyMatchCellView final : public BaseScrollerCellView<LobbyMatchCellData> {
public:
    /// Rich text about the last turn, or the result.
    static std::string GetDescription(const Match& match, LobbyMatchStatus status);

    void Setup(std::shared_ptr<BaseScrollerCellData> row) override;
    /// The match that the row shows, if any.
    const Match* ShownMatch() const { return Data ? Data->Match.get() : nullptr; }

private:
    void Update() override;
    void RenderOpponent();
    void RenderProgress();
    void RenderStanding();
    void UpdateTime();

    Task<> OnPlayClicked();
    Task<> OnRematch();
    Task<> OnConcedeClicked();

    struct Turn : LayoutStates<Turn> {
        static constexpr State Mine{"player_turn"}, Theirs{"opponent_turn"}, Completed{"completed"};
    };
    struct TimeLeft : LayoutStates<TimeLeft> {
        static constexpr State Plenty{"none"}, Soon{"soon"};
    };

    Switch<Turn> MainStateSwitch{this, "mainStateSwitch"};
    Element<PlayerProfileWidget> ProfileWidget{this, "playerProfile"};
    Element<TextLabel> DescriptionLabel{this, "descriptionLabel"};
    Element<TextLabel> RoundLabel{this, "roundLabel"};
    Element<TextLabel> PlayButtonText{this, "playButtonText"};
    Element<TextLabel> ConcedeButtonText{this, "concedeButtonText"};
    Element<TextLabel> MyWinsText{this, "myWinsText"};
    Element<TextLabel> TheirWinsText{this, "theirWinsText"};
    Element<TextLabel> TimeRemainingText{this, "timeRemainingText"};
    Element<> ChallengedContainer{this, "challengedContainer"};
    Element<> YourTurnContainer{this, "yourTurnContainer"};
    Element<> RoundContainer{this, "roundContainer"};
    Element<> WinsContainer{this, "winsContainer"};
    Element<> OnlineState{this, "onlineState"};
    Switch<TimeLeft> TimeRemainingState{this, "timeRemainingState"};
    Tap _card{this, "card", &LobbyMatchCellView::OnPlayClicked};
    Tap _play{this, "playButton", &LobbyMatchCellView::OnPlayClicked};
    Tap _rematch{this, "rematchButton", &LobbyMatchCellView::OnRematch};
    Tap _concede{this, "concedeButton", &LobbyMatchCellView::OnConcedeClicked};
    Ticker _ticker{1s};
    OpponentPresence _opponentPresence;
    bool _isConceding = false;
    /// The match whose end the row last asked the service for, once its time had run out, and when.
    std::string _runOutAskedFor;
    DateTime _runOutAskedOn;
};

} // namespace glimmer
