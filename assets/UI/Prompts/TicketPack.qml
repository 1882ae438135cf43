import Kit
import "../Widgets"

// One pack of the ticket shop: its tickets above a buy button with its price.
Column {
    property bool best: false
    readonly property alias cell: cell
    readonly property alias button: button
    readonly property alias priceLabel: button.priceLabel

    spacing: Theme.gap

    GrantCell { id: cell; anchors.horizontalCenter: parent.horizontalCenter; size: 230 }
    PriceButton { id: button; width: 250; height: Theme.touch; color: best ? Theme.warm : Theme.go }
}
