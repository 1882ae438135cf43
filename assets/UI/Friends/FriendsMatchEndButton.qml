import Kit

// On the result of a finished duel: the button that asks the opponent to be a friend, or the mark that they are one.
Item {
    anchors.fill: parent

    Script { name: "FriendsMatchEndButton" }
    StateSwitch { id: friendAddingStateSwitch; cases: ({ notFriend: addFriendButton, alreadyFriend: friendMark }) }

    RoundButton { id: addFriendButton; x: parent.width - 150; y: 136; size: 80; color: Theme.go; glyph: "person_add" }
    Glyph { id: friendMark; x: parent.width - 116; y: 156; size: 52; color: Theme.mist; text: "group" }
}
