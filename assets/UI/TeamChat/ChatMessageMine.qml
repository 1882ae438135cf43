import Kit

// A message of mine: a golden bubble on the right, beside my picture. Its script is a `ChatMessageMine`, which grows
// the cell with its text.
Item {
    id: cell

    width: parent ? parent.width : 1008
    height: 200

    Script {
        name: "ChatMessageMine"

        property real cellHeight: 200
        // All but the text's own lines.
        property real baseHeight: 108
        property Item textLabelRT: textLabel
    }
    ChatPicture { id: profilePicture; anchors { right: parent.right; rightMargin: Theme.margin; top: parent.top } }
    Slab {
        id: bubble
        anchors { left: parent.left; leftMargin: 150; right: profilePicture.left; rightMargin: 20; top: parent.top; bottom: parent.bottom }
        color: Theme.gold
        radius: Theme.smallCorner
        lip: 8

        Label {
            id: screenNameLabel
            anchors { left: parent.left; leftMargin: 28; right: sentOnLabel.left; rightMargin: 12; top: parent.top; topMargin: 14 }
            height: 46
            size: Theme.caption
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
