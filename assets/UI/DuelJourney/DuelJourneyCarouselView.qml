import Kit
import "../Lobby"

// The journey's item of the lobby's carousel.
CardCell {
    width: 780
    height: 280
    inset: 0
    card: DuelJourneyCard { id: journeyCard }

    Script {
        name: "DuelJourneyCarouselView"
        property Item stateSwitch: journeyCard.stateSwitch
        property Item nextTimeLabel: journeyCard.nextTimeLabel
        property Item curTimeLabel: journeyCard.curTimeLabel
        property Item bossContainer: journeyCard.bossContainer
        property Item bodyText: journeyCard.bodyText
        property Item goButton: journeyCard.goButton
        property Item claimButton: journeyCard.claimButton
    }
}
