import Kit

// A prize with its running total: in the list of prizes won, and flying out of a card.
Item {
    width: 150
    height: 170

    Script { name: "PickPrizeRewardItem" }
    Item {
        id: content
        anchors.fill: parent

        Item { id: icon; anchors { horizontalCenter: parent.horizontalCenter; top: parent.top } width: 110; height: 110 }
        Item { id: tileIcon; anchors { horizontalCenter: parent.horizontalCenter; top: parent.top } width: 110; height: 118; visible: false }
        Label { id: rewardAnimLabel; visible: false }
        Label { id: rewardAmount; anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom } size: Theme.body; color: Theme.white; horizontalAlignment: Text.AlignHCenter }
    }
    Item { id: marker; anchors.centerIn: parent; width: 1; height: 1 }
}
