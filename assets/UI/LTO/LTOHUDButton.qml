import Kit
import "../FeatureBar"
import "../Offers"

// A running offer on the feature bar: its discount on a ribbon, and the time left below.
FeatureBarButton {
    readonly property alias discountLabel: discountLabel

    width: 280
    emoji: "🏷️"
    color: Theme.warm

    Script { name: "LTOHUDButton" }
    PresentationBinding { colorId: "accent" }
    // The discount lies across the top of the card, as wide as its text and never wider than the button; a long one
    // takes a second line rather than being cut short.
    RoundedRectangle {
        readonly property bool light: true

        anchors { horizontalCenter: card.horizontalCenter; top: card.top; topMargin: -8 }
        visible: discountLabel.text !== ""
        width: Math.min(parent.width, discountLabel.implicitWidth + 20)
        height: discountLabel.height + 8
        radius: 14
        color: Theme.gold

        Label {
            id: discountLabel
            x: 10
            y: 4
            width: parent.width - 20
            size: 22
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            fontSizeMode: Text.FixedSize
            lineHeight: 0.9
        }
    }
}
