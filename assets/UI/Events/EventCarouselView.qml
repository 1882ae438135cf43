import Kit
import "../Lobby"

CardCell {
    width: 780
    height: 280
    inset: 0
    card: EventCard { id: eventCard }

    Script {
        name: "EventCarouselView"
        property Item stateSwitch: eventCard.stateSwitch
        property list<Item> timerText: [eventCard.timerText]
        property Item playHighScoreButton: eventCard.playHighScoreButton
        property Item playTotalScoreButton: eventCard.playTotalScoreButton
    }
}
