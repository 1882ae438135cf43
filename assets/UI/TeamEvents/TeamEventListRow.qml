import Kit
import "../Lobby"

// A running event of my team, as a row in the lobby's list.
CardCell {
    card: TeamEventCard { id: teamEventCard }

    Script {
        name: "LobbyTeamEventCellView"
        property Item stateSwitch: teamEventCard.stateSwitch
        property Item playButton: teamEventCard.playButton
        property list<Item> timerLabel: [teamEventCard.timerLabel]
        property list<Item> timerContainer: [teamEventCard.timerContainer]
    }
}
