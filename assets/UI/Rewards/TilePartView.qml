import Kit
import "../Game"

// Parts of a tile that a chest gave. The overlay adds the tile's card below.
Stack {
    property alias amount: amountText.text

    width: 300

    Row {
        spacing: 16

        GameLetter { size: 120 }
        Heading { id: amountText; anchors.verticalCenter: parent.verticalCenter }
    }
}
