import Kit
import "../Lobby"

// The duel journey's row in the lobby's list.
CardCell {
    height: 270
    card: DuelJourneyCard { id: journeyCard }

    Script {
        name: "LobbyDuelJourneyView"
        property Item stateSwitch: journeyCard.stateSwitch
        property Item nextTimeLabel: journeyCard.nextTimeLabel
        property Item curTimeLabel: journeyCard.curTimeLabel
        property Item bossContainer: journeyCard.bossContainer
        property Item bodyText: journeyCard.bodyText
        property Item goButton: journeyCard.goButton
        property Item claimButton: journeyCard.claimButton
    }
}
