import Kit

// Where the match end fills the bank in front of the player, in place of the rewards.
Item {
    id: piggyBankContainer

    width: parent.width
    height: 540
    visible: false

    PiggyBankCelebration { id: piggyBankCelebration; anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: Theme.gap } }
}
