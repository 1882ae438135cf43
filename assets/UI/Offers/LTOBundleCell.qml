import Kit
import "../Widgets"

// One product of an offer that sells several.
Panel {
    id: cell

    width: 860
    height: 300
    radius: Theme.corner

    Script {
        name: "LTOBundleItem"

        property Item discountText: badge.label
        property list<Item> enabledObjects: [purchaseButton]
        property list<Item> disabledObjects: [soldOut]
    }
    GrantRow { id: items; x: 24; anchors.verticalCenter: parent.verticalCenter; count: 3; size: 170 }
    RoundedRectangle {
        id: badge

        readonly property bool light: false
        readonly property alias label: badgeLabel

        x: 24
        y: -26
        width: badgeLabel.implicitWidth + 40
        height: 56
        radius: 28
        color: Theme.alert

        PresentationBinding { colorId: "accent" }
        Label { id: badgeLabel; anchors.centerIn: parent; size: 32 }
    }
    Column {
        anchors { right: parent.right; rightMargin: 24; verticalCenter: parent.verticalCenter }
        width: 270
        spacing: 8

        Row {
            id: normalPriceContainer
            anchors.horizontalCenter: parent.horizontalCenter

            Label { id: normalPrice; soft: true; font.strikeout: true; size: Theme.caption }
        }
        PrimaryButton { id: purchaseButton; width: 270; height: 110; Label { id: price; anchors.centerIn: parent; width: 230; horizontalAlignment: Text.AlignHCenter } }
        Card {
            id: soldOut
            anchors.horizontalCenter: parent.horizontalCenter
            width: 270
            height: 110
            color: Theme.disabled
            interactable: false

            Glyph { anchors.centerIn: parent; text: "check_circle"; size: 64; color: Theme.white }
        }
        Caption { id: priceSubText; anchors.horizontalCenter: parent.horizontalCenter; width: 270; horizontalAlignment: Text.AlignHCenter }
        Caption { id: timeRemainingLabel; anchors.horizontalCenter: parent.horizontalCenter; visible: text !== "" }
    }
}
