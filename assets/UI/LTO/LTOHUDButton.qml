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
    Rectangle {
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: -26 }
        visible: discountLabel.text !== ""
        width: parent.width
        height: discountLabel.height + 8
        radius: 20
        color: Theme.gold
        readonly property bool light: true

        // A long discount takes a second line rather than being cut short.
        Label {
            id: discountLabel
            x: 8
            y: 4
            width: parent.width - 16
            size: 22
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            fontSizeMode: Text.FixedSize
            lineHeight: 0.9
        }
    }
}
