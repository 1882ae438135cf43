import Kit

// One figure of two players, with the higher one picked out.
Panel {
    id: row

    property alias key: title.key
    property int mine
    property int theirs

    width: parent.width
    height: 104
    radius: Theme.smallCorner

    Heading { x: Theme.margin; height: row.height; text: row.mine; color: row.mine > row.theirs ? Theme.go : Theme.ink }
    Caption { id: title; anchors.centerIn: parent; width: 400; size: 38; horizontalAlignment: Text.AlignHCenter }
    Heading {
        anchors { right: parent.right; rightMargin: Theme.margin }
        height: row.height
        text: row.theirs
        color: row.theirs > row.mine ? Theme.go : Theme.ink
    }
}
