import Kit

// A reward under the scratch card's cover; it glows when it is the prize.
Item {
    width: 230
    height: 200

    Script { name: "ScratchCardItemUI" }
    Panel { anchors.fill: parent; radius: Theme.smallCorner }
    RoundedRectangle { id: winningVisuals; anchors.fill: parent; radius: Theme.smallCorner; color: Theme.clear; border.color: Theme.gold; border.width: 12; visible: false }
    Item { id: rewardIcon; anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 16 } width: 110; height: 110 }
    Label { id: amountText; anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 12 } size: Theme.body }
}
