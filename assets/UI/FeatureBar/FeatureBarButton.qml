import Kit

// The frame of a feature's button on the lobby's feature bar: a picture on a card, a caption below it and a count on
// its corner. A feature's layout fills it in and attaches its script.
Item {
    id: button

    property alias emoji: icon.emoji
    property alias source: icon.source
    property color color: Theme.calm
    // Greys the card while there is nothing to take, and keeps it tappable.
    property bool resting: false
    readonly property alias card: card
    readonly property alias caption: caption
    readonly property alias badge: badge

    width: 150
    height: 166

    Card {
        id: card
        anchors.horizontalCenter: parent.horizontalCenter
        width: 124
        height: 124
        radius: Theme.corner
        color: button.resting ? Theme.disabled : button.color

        Icon { id: icon; anchors.centerIn: parent; size: 84 }
    }
    RoundedRectangle {
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }
        visible: caption.text !== ""
        width: Math.min(button.width, caption.implicitWidth + 28)
        height: 46
        radius: height / 2
        color: Theme.night

        Caption { id: caption; anchors { fill: parent; leftMargin: 12; rightMargin: 12 } size: 28; horizontalAlignment: Text.AlignHCenter }
    }
    Badge { id: badge; anchors { right: parent.right; top: parent.top; topMargin: -8 } visible: false }
}
