import Kit
import "../PiggyBank"
import "../Widgets"

DialogFrame {
    titleKey: "General/piggy_bank_title"
    ribbonColor: Theme.warm

    Script { name: "PiggyBankDialog" }
    StateSwitch { id: stateSwitch; cases: ({ open: [purchaseButton, openBody], "default": [playButton, bodyText] }) }

    Item {
        width: parent.width
        height: 560

        GlyphButton { id: helpButton; x: -10; y: -20; width: Theme.touch; height: Theme.touch; glyph: "help"; color: Theme.softInk }
        PiggyBankTier { anchors { left: parent.left; leftMargin: 60; verticalCenter: parent.verticalCenter } size: 300 }

        Item {
            id: meter

            anchors { right: parent.right; rightMargin: 40; verticalCenter: parent.verticalCenter }
            width: 380
            height: 500

            Label { id: fullCoinAmountText; anchors { right: progressBar.left; rightMargin: 20; top: progressBar.top } size: Theme.caption; color: Theme.softInk }
            FillBar { id: progressBar; showText: false; anchors.right: parent.right; width: 80; height: parent.height; fillVertically: true; fillColor: Theme.gold }

            // Both markers sit at the foot of the bar, and the view lifts them to their share of it.
            Item {
                id: purchaseAmountContainer

                anchors { right: progressBar.right; bottom: progressBar.bottom }
                width: 200
                height: 0

                RoundedRectangle { anchors { right: parent.right; verticalCenter: parent.top } width: 100; height: 8; radius: 4; color: Theme.go }
                Label { id: purchaseCoinAmountText; anchors { right: parent.right; rightMargin: 110; verticalCenter: parent.top } size: Theme.caption; color: Theme.go }
            }
            Item {
                id: coinAmountContainer

                anchors { right: progressBar.left; rightMargin: 12; bottom: progressBar.bottom }
                width: 0
                height: 0

                Panel {
                    anchors { right: parent.right; verticalCenter: parent.top }
                    width: amountRow.width + 2 * Theme.gap
                    height: 76
                    radius: height / 2

                    Row {
                        id: amountRow
                        anchors.centerIn: parent
                        spacing: 10

                        Icon { anchors.verticalCenter: parent.verticalCenter; size: 52; source: "UI/Icons/Resource/GemsIcon" }
                        Label { id: coinAmountText; anchors.verticalCenter: parent.verticalCenter; size: Theme.caption }
                    }
                }
            }
        }
    }

    Body { id: bodyText; key: "General/piggy_bank_body" }
    Body { id: openBody; key: "General/piggy_bank_open_body" }
    PrimaryButton { id: playButton; anchors.horizontalCenter: parent.horizontalCenter; width: 560; glyph: "play_arrow"; key: "General/piggy_bank_play" }
    PrimaryButton {
        id: purchaseButton

        anchors.horizontalCenter: parent.horizontalCenter
        width: 560

        Label { id: iapPriceText; anchors.centerIn: parent; anchors.verticalCenterOffset: -6; size: Theme.heading; color: Theme.white }
    }
}
