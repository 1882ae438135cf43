import Kit
import "../Widgets"

// An asteroid hit: keep going for gems, or give up the prizes below.
DialogFrame {
    titleKey: "General/pick_prize_lose_title"
    ribbonColor: Theme.alert
    closable: false

    Script { name: "PickPrizeLoseDialog"; property int itemsPerRow: 4 }
    Glyph { anchors.horizontalCenter: parent.horizontalCenter; text: "local_fire_department"; size: 140; color: Theme.warm }
    Body { key: "General/pick_prize_lose_body" }
    Column { id: rewardContainer; anchors.horizontalCenter: parent.horizontalCenter; spacing: 12 }
    Component { id: rewardRowTemplate; Row { spacing: 12 } }
    Component { id: rewardItemTemplate; GrantCell { size: 170 } }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: Theme.gap

        // Giving up is the lesser answer, and its caption is a size smaller than the one to go on.
        Button { id: declineButton; width: 300; height: 130; size: Theme.body; color: Theme.disabled; key: "General/pick_prize_lose_decline" }
        Button { id: continueButton; width: 340; height: 130; color: Theme.go; key: "General/pick_prize_lose_continue" }
        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8

            Icon { anchors.verticalCenter: parent.verticalCenter; size: 80; source: "UI/Icons/Resource/GemsIcon" }
            Label { id: coinCostText; anchors.verticalCenter: parent.verticalCenter; size: Theme.heading }
        }
    }
}
