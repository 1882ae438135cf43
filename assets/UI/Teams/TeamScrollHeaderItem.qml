import Kit

// A caption over a section of a team list. Its script is a `TeamScrollHeaderItem`.
Item {
    width: parent ? parent.width : 824
    height: 96

    Script { name: "TeamScrollHeaderItem" }
    Heading { id: headerText; anchors { left: parent.left; right: parent.right; leftMargin: 12; verticalCenter: parent.verticalCenter } }
}
