import Kit

// The jackpots ahead of a run; with `showProgress`, also a bar of its stages and the stage reached.
Column {
    id: path

    property bool showProgress: false

    spacing: Theme.gap

    Script {
        name: "PickPrizeRewardPath"
        property bool showProgress: path.showProgress
        property list<Item> jackpotInfos: [jackpot4, jackpot8]
        property list<Item> progressMarkers: [mark1, mark2, mark3, mark4, mark5, mark6, mark7, mark8]
        property Item progress: path.showProgress ? progressMark : null
        property Item progressLabel: path.showProgress ? progressText : null
    }
    Caption { anchors.horizontalCenter: parent.horizontalCenter; key: "General/pick_prize_jackpots"; color: Theme.softInk }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 60

        PickPrizePathItem { id: jackpot4; stage: 4 }
        PickPrizePathItem { id: jackpot8; stage: 8 }
    }
    Item {
        visible: path.showProgress
        width: 760
        height: visible ? 120 : 0

        RoundedRectangle { anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter } height: 16; radius: 8; color: Theme.mist }
        Row {
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
            spacing: (width - 8 * 40) / 7

            Item { id: mark1; width: 40; height: 40; RoundedRectangle { anchors.fill: parent; radius: 20; color: Theme.calm } }
            Item { id: mark2; width: 40; height: 40; RoundedRectangle { anchors.fill: parent; radius: 20; color: Theme.calm } }
            Item { id: mark3; width: 40; height: 40; RoundedRectangle { anchors.fill: parent; radius: 20; color: Theme.calm } }
            Item { id: mark4; width: 40; height: 40; RoundedRectangle { anchors.fill: parent; radius: 20; color: Theme.magic } }
            Item { id: mark5; width: 40; height: 40; RoundedRectangle { anchors.fill: parent; radius: 20; color: Theme.calm } }
            Item { id: mark6; width: 40; height: 40; RoundedRectangle { anchors.fill: parent; radius: 20; color: Theme.calm } }
            Item { id: mark7; width: 40; height: 40; RoundedRectangle { anchors.fill: parent; radius: 20; color: Theme.calm } }
            Item { id: mark8; width: 40; height: 40; RoundedRectangle { anchors.fill: parent; radius: 20; color: Theme.magic } }
        }
        Item {
            id: progressMark
            width: 64
            height: 64

            RoundedRectangle { anchors.centerIn: parent; width: 64; height: 64; radius: 32; color: Theme.gold; border.color: Theme.white; border.width: 6 }
        }
    }
    Label { id: progressText; visible: path.showProgress; anchors.horizontalCenter: parent.horizontalCenter; size: Theme.body }
}
