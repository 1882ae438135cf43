import Kit
import "../Lobby"

CardCell {
    width: 780
    height: 280
    inset: 0
    card: DailyChallengeCard {}

    Script { name: "DailyChallengeCarouselView" }
}
