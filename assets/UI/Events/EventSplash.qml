import Kit

// The picture of an event at the top of its dialogs, with the event's short name on a ribbon across it. Its script is
// an `EventSplashImage`, which writes the name.
Item {
    property alias source: picture.source

    width: 840
    height: 360

    Script { name: "EventSplashImage" }
    Icon { id: picture; anchors.fill: parent }
    RoundedRectangle {
        anchors { left: parent.left; bottom: parent.bottom; margins: Theme.gap }
        width: Math.min(parent.width * 0.6, textLabel.implicitWidth + 2 * Theme.margin)
        height: 84
        radius: height / 2
        color: Theme.dusk

        AnimatedLabel { id: textLabel; anchors { fill: parent; leftMargin: Theme.margin; rightMargin: Theme.margin } size: Theme.heading; horizontalAlignment: Text.AlignHCenter; color: Theme.white }
    }
}
