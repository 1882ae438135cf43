import Kit
import "../Widgets"

// One reward. Its script is a `ChestOpenedRewardItem`.
Item {
    id: item

    property int size: 210
    property bool showName: false

    width: size
    height: size + (showName ? 50 : 10)

    Script {
        property Item headerText: item.showName ? nameLabel : null
        property Item timerText: timerContainer.label
        property Item discountText: discountContainer.label

        name: "ChestOpenedRewardItem"
    }

    RoundedRectangle { id: normalBackground; anchors.fill: parent; radius: Theme.smallCorner; color: Surfaces.isOnLight(item) ? Theme.sand : Theme.frost }
    RoundedRectangle { id: timeLimitedBackground; anchors.fill: parent; visible: false; radius: Theme.smallCorner; color: Qt.alpha(Theme.magic, 0.4) }

    Stack {
        anchors.verticalCenter: parent.verticalCenter
        spacing: 0

        Item { id: icon; width: item.size * 0.52; height: width }
        Label { id: amountText; width: parent.width - 16; topPadding: 6; size: item.size * 0.22; horizontalAlignment: Text.AlignHCenter }
        Caption { id: nameLabel; visible: item.showName; width: parent.width - 16; size: 30; horizontalAlignment: Text.AlignHCenter }
    }

    Tag { id: timerContainer; anchors.horizontalCenter: parent.horizontalCenter; y: -26; glyph: "schedule" }
    Tag { id: discountContainer; anchors.horizontalCenter: parent.horizontalCenter; y: item.height - 24; color: Theme.alert }
}
