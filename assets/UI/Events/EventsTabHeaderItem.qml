import Kit

// A header of the events tab's list.
Item {
    width: parent ? parent.width : 1080
    height: 120

    Script { name: "EventsTabHeaderItem" }
    Label { id: label; anchors { left: parent.left; right: parent.right; leftMargin: Theme.margin + 12; rightMargin: Theme.margin; bottom: parent.bottom } rich: true; size: Theme.heading; wrapMode: Text.WordWrap; maximumLineCount: 2 }
}
