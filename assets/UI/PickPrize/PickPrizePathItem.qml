import Kit

// A jackpot's prize: its picture and amount, shown ahead of the run.
Item {
    id: pathItem

    property int stage

    width: 140
    height: 160

    Script { name: "PickPrizeRewardPathItem"; property int stage: pathItem.stage }
    StateSwitch { id: prizeLook; cases: ({ "tile": tileIcon, "e_resource_gems": gemsArt, "e_resource_event_ticket": ticketArt, "e_resource_coins": coinsArt, "e_resource_swap": swapArt }) }
    Item { id: icon; anchors { horizontalCenter: parent.horizontalCenter; top: parent.top } width: 110; height: 110 }
    Icon { id: gemsArt; anchors { horizontalCenter: parent.horizontalCenter; top: parent.top } size: 110; source: "UI/Icons/Resource/GemsIcon"; visible: false }
    Icon { id: ticketArt; anchors { horizontalCenter: parent.horizontalCenter; top: parent.top } size: 110; source: "UI/Icons/Resource/EventTicketIcon"; visible: false }
    Icon { id: coinsArt; anchors { horizontalCenter: parent.horizontalCenter; top: parent.top } size: 110; source: "UI/Icons/Resource/CoinsIcon"; visible: false }
    Icon { id: swapArt; anchors { horizontalCenter: parent.horizontalCenter; top: parent.top } size: 110; source: "UI/Icons/Resource/SwapIcon"; visible: false }
    Item { id: tileIcon; anchors { horizontalCenter: parent.horizontalCenter; top: parent.top } width: 104; height: 110; visible: false }
    Label { id: amtLabel; anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom } size: Theme.caption; horizontalAlignment: Text.AlignHCenter }
}
