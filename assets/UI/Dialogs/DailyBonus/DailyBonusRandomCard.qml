import Kit
import "../../Rewards"

// One card of the daily bonus. Its script turns it, and moves it while the cards are shuffled.
Item {
    id: card

    width: 236
    height: 300

    Script { name: "DailyBonusRandomCard" }

    Rays { id: revealPFX; anchors.centerIn: parent; size: 520; visible: false }
    Card {
        id: hiddenState
        anchors.fill: parent
        color: Theme.magic
        radius: Theme.smallCorner

        RoundedRectangle { anchors { fill: parent; margins: 18 } radius: Theme.smallCorner - 10; color: Theme.clear; border { color: Theme.gold; width: 6 } }
        Icon { anchors.centerIn: parent; size: 120; source: "UI/Art/Mascot" }
    }
    Slab {
        id: revealedState
        anchors.fill: parent
        radius: Theme.smallCorner
        visible: false

        RoundedRectangle { id: selectedState; anchors.fill: parent; radius: Theme.smallCorner; color: Qt.alpha(Theme.gold, 0.45); border { color: Theme.gold; width: 8 } }
        RewardItem { id: prize; anchors.centerIn: parent; size: 196 }
    }
}
