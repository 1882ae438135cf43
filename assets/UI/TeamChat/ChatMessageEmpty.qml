import Kit

// An entry that shows nothing, such as a message whose author could not be found.
Item {
    width: parent ? parent.width : 1008
    height: 0

    Script { name: "ChatMessageEmpty"; property real cellHeight: 0 }
}
