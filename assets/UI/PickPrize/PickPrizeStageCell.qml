import Kit

// A rung of the ladder: its number, how far the run is, and a jackpot's prize ahead.
Item {
    width: 280
    height: 150

    Script { name: "PickPrizeStageItem"; property list<Item> numberText: [number]; property list<Item> jackpotRewards: [cellJackpot4, cellJackpot8] }
    StateSwitch { id: stateSwitch; cases: ({ "current": current, "prev": prev, "next": next, "current-jackpot": [current, jackpotRing], "prev-jackpot": [prev, jackpotRing], "next-jackpot": [next, jackpotRing] }) }
    RoundedRectangle { id: prev; anchors.centerIn: parent; width: 110; height: 110; radius: 55; color: Theme.go; visible: false }
    RoundedRectangle { id: current; anchors.centerIn: parent; width: 130; height: 130; radius: 65; color: Theme.gold; visible: false }
    RoundedRectangle { id: next; anchors.centerIn: parent; width: 110; height: 110; radius: 55; color: Theme.frost; visible: false }
    RoundedRectangle { id: jackpotRing; anchors.centerIn: parent; width: 140; height: 140; radius: 70; color: Theme.clear; border.color: Theme.magic; border.width: 10; visible: false }
    Label { id: number; anchors.centerIn: parent; size: Theme.heading; color: Theme.white }
    Item { id: jackpotRewardCurParent; anchors { left: parent.horizontalCenter; leftMargin: 60; verticalCenter: parent.verticalCenter } width: 1; height: 1 }
    Item {
        id: jackpotRewardContainer
        anchors { left: parent.horizontalCenter; leftMargin: 50; verticalCenter: parent.verticalCenter }
        width: 1
        height: 1

        PickPrizePathItem { id: cellJackpot4; stage: 4; scale: 0.7; anchors.centerIn: parent }
        PickPrizePathItem { id: cellJackpot8; stage: 8; scale: 0.7; anchors.centerIn: parent }
    }
}
