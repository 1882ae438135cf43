import Kit

// A prize band over the players of the board who win it, or the words for those who win nothing.
Item {
    property alias script: script.name
    property alias tierScript: rewardTier.script

    width: parent ? parent.width : 1000
    height: 166

    Script { id: script; name: "EventHighScoreResultHeaderCellView" }
    EventRewardTier { id: rewardTier; width: parent.width }
    Heading { id: othersLabel; anchors { left: parent.left; leftMargin: Theme.margin; verticalCenter: parent.verticalCenter } key: "General/event_screen_others" }
}
