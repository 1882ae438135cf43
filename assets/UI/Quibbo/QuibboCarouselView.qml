import Kit
import "../Lobby"

CardCell {
    width: 780
    height: 280
    inset: 0
    card: QuibboCard {}

    Script { name: "QuibboCarouselView" }
}
