import Kit

// A team-mate's message: a white bubble on the left, beside the author's picture with its online mark. Its script is
// a `ChatMessageOther`, which grows the cell with its text.
Item {
    id: cell

    width: parent ? parent.width : 1008
    height: 200

    Script {
        name: "ChatMessageOther"

        property real cellHeight: 200
        property real baseHeight: 108
        property Item textLabelRT: textLabel
    }
    ChatPicture { id: profilePicture; anchors { left: parent.left; leftMargin: Theme.margin; top: parent.top } }
    // Beside the frame, not in it: the frame holds the loaded picture alone, and this mark is drawn over it.
    RoundedRectangle {
        id: onlineBadge
        anchors { right: profilePicture.right; bottom: profilePicture.bottom; margins: -4 }
        width: 36
        height: 36
        radius: 18
        color: Theme.go
        border { width: 5; color: Theme.white }
    }
    Slab {
        id: bubble
        anchors { left: profilePicture.right; leftMargin: 20; right: parent.right; rightMargin: 150; top: parent.top; bottom: parent.bottom }
        color: Theme.white
        radius: Theme.smallCorner
        lip: 8

        Label {
            id: screenNameLabel
            anchors { left: parent.left; leftMargin: 28; right: sentOnLabel.left; rightMargin: 12; top: parent.top; topMargin: 14 }
            height: 46
            size: Theme.caption
            color: Theme.calm
        }
        Label {
            id: sentOnLabel
            anchors { right: parent.right; rightMargin: 28; top: screenNameLabel.top }
            width: Math.min(implicitWidth, 280)
            height: 46
            size: Theme.caption
            soft: true
        }
        Label {
            id: textLabel
            anchors { left: parent.left; leftMargin: 28; right: parent.right; rightMargin: 28; top: screenNameLabel.bottom; topMargin: 4 }
            size: 40
            wrapMode: Text.Wrap
            fontSizeMode: Text.FixedSize
            elide: Text.ElideNone
            verticalAlignment: Text.AlignTop
        }
    }
}
