import Kit

// My score in the running event, for a level screen's header. Its script is an `EventHUDScore`.
Item {
    width: displayContainer.width
    height: 96

    Script { name: "EventHUDScore" }
    Card {
        id: displayContainer
        width: 300
        height: 96
        radius: height / 2
        color: Theme.calm

        Item { id: scoreIcon; x: 12; anchors { verticalCenter: parent.verticalCenter; verticalCenterOffset: -Theme.lip / 2 } width: 68; height: 68 }
        Figures { id: amountLabel; anchors { left: scoreIcon.right; right: parent.right; leftMargin: 12; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter; verticalCenterOffset: -Theme.lip / 2 } size: 44; horizontalAlignment: Text.AlignHCenter }
    }
}
