import Kit

// A league's badge. Its script is a `LeagueBadgeView`.
Item {
    property int size: 120

    width: size
    height: size

    Script { name: "LeagueBadgeView" }
    Item { id: sprite; anchors.fill: parent }
}
