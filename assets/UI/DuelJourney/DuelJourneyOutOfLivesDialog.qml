import Kit
import "../Widgets"

// No hearts left: refill them for coins or a video, or start over.
DialogFrame {
    titleKey: "General/dj_out_of_lives_title"

    Script { name: "DuelJourneyOutOfLivesDialog"; property list<Item> coinCostLabel: [coinCost, videoCoinCost] }
    Component { id: heartPrefab; DJHeart { size: 110 } }
    ResourceWidget { id: coinWidget }
    Row {
        spacing: Theme.gap

        DJHeart { id: heartTemplate; size: 110 }
    }
    Body { key: "General/dj_out_of_lives_body" }
    Item {
        width: parent.width
        height: 140

        Item {
            id: playButtonContainer
            anchors.fill: parent

            Button {
                id: coinButton
                anchors.centerIn: parent
                width: 560
                height: 132
                color: Theme.go

                Row {
                    anchors.centerIn: parent
                    spacing: 14

                    Label { anchors.verticalCenter: parent.verticalCenter; key: "General/dj_refill_button" }
                    Icon { anchors.verticalCenter: parent.verticalCenter; size: 64; emoji: "💎" }
                    Label { id: coinCost; anchors.verticalCenter: parent.verticalCenter }
                }
            }
        }
        Item {
            id: rvButtonContainer
            anchors.fill: parent

            Button {
                id: videoButton
                anchors.centerIn: parent
                width: videoPay.skips ? 640 : 560
                height: 132
                color: Theme.go
                // Its caption then names what it spends, which runs longer.
                size: videoPay.skips ? Theme.body : Theme.heading
                glyph: videoPay.glyph
                icon: videoPay.icon
                key: videoPay.caption

                VideoPayment { id: videoPay; videoKey: "General/dj_watch_button" }
            }
            Label { id: videoCoinCost; visible: false }
        }
    }
    Button { id: giveUpButton; width: 480; height: 116; color: Theme.alert; key: "General/dj_give_up_button" }
}
