import Kit

// News of the team, such as a member who joined: a line on glass in the middle, with its time. Its script is a
// `ChatMessageTeamUpdate`, which grows the cell with its text.
Item {
    id: cell

    property alias glyph: mark.text

    width: parent ? parent.width : 1008
    height: 130

    Script {
        name: "ChatMessageTeamUpdate"

        property real cellHeight: 130
        property real baseHeight: 78
        property Item textLabelRT: textLabel
    }
    Panel {
        anchors { fill: parent; leftMargin: 110; rightMargin: 110 }
        radius: Theme.smallCorner

        Glyph { id: mark; x: 24; y: 16; size: 44; text: "campaign"; color: Theme.gold }
        Label {
            id: textLabel
            anchors { left: mark.right; leftMargin: 12; right: parent.right; rightMargin: 28; top: parent.top; topMargin: 14 }
            size: Theme.caption
            wrapMode: Text.Wrap
            fontSizeMode: Text.FixedSize
            elide: Text.ElideNone
            verticalAlignment: Text.AlignTop
        }
        Label {
            id: sentOnLabel
            anchors { right: parent.right; rightMargin: 28; bottom: parent.bottom; bottomMargin: 8 }
            width: Math.min(implicitWidth, 320)
            height: 40
            size: Theme.caption
            soft: true
        }
    }
}
