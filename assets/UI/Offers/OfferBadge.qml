import Kit

// The discount of an offer, on a strip in the offer's colour. A `RoundedRectangle`, whose round ends meet its middle
// on whole pixels: in a window that scales the game, a `Rectangle` shows a line through it there.
RoundedRectangle {
    id: badge

    readonly property bool light: false
    readonly property alias label: label

    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
    width: Math.min(label.implicitWidth + 64, 780)
    height: 76
    radius: height / 2
    color: Theme.warm

    PresentationBinding { colorId: "accent" }
    Label { id: label; anchors.centerIn: parent; width: badge.width - 48; horizontalAlignment: Text.AlignHCenter; size: 40 }
}
