import Kit
import "../Lobby"

// The running score event's row in the lobby's list.
CardCell {
    card: EventCard { id: eventCard }

    Script {
        name: "LobbyEventCellView"
        property Item stateSwitch: eventCard.stateSwitch
        property Item playHighScoreButton: eventCard.playHighScoreButton
        property Item playTotalScoreButton: eventCard.playTotalScoreButton
    }
}
