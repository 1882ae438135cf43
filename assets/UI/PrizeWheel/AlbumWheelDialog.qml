import Kit
import "../Album"

// The album event's wheel of card packs: a spin for a video every two hours, beside the pack offers.
DialogFrame {
    titleKey: "General/prize_wheel_album_title"
    ribbonColor: Theme.magic
    spacing: Theme.gap

    Script { name: "AlbumCardPackPrizeWheel" }
    Item {
        width: parent.width
        height: prizeWheel.height

        WheelSpinner { id: prizeWheel; anchors.horizontalCenter: parent.horizontalCenter; width: 700; faceColor: Theme.magic; skipAutoGrant: true }
        Item {
            id: cooldownOverlay
            anchors.fill: prizeWheel
            visible: false

            RoundedRectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                width: prizeWheel.width - 20
                height: width
                radius: width / 2
                color: Theme.scrim
            }
            Glyph { anchors.centerIn: parent; anchors.verticalCenterOffset: -70; size: 120; color: Theme.mist; text: "schedule" }
        }
        Label {
            id: cooldownCounter
            anchors.centerIn: prizeWheel
            anchors.verticalCenterOffset: 70
            width: prizeWheel.width - 160
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            fontSizeMode: Text.FixedSize
            color: Theme.white
            visible: false
        }
    }
    Item {
        width: parent.width
        height: Theme.touch + 30

        PrimaryButton { id: spinButton; anchors.centerIn: parent; glyph: "smart_display"; key: "General/prize_wheel_spin" }
    }
    Caption { anchors.horizontalCenter: parent.horizontalCenter; key: "General/prize_wheel_album_offers" }
    AlbumCardPackOffers { id: cardPackIapOffers; anchors.horizontalCenter: parent.horizontalCenter }
}
