import Kit

// The daily goals beside the match end's buttons: side by side, and made smaller where the room is short.
DailyGoalsContainer {
    id: dailyGoalsContainer

    anchors.horizontalCenter: parent.horizontalCenter
    width: parent.width / scale
    scale: Math.min(1, parent.height / height)
    transformOrigin: Item.Top
    visible: false
    sideBySide: true
}
