import Kit
import "../../Widgets"
import "../../Rewards"

// The shop's chests: one for a video, one for gems, and under an experiment a spin of the prize wheel.
Slab {
    width: parent ? parent.width : 0
    height: 420
    color: Theme.cream

    Script {
        name: "ShopChestsView"

        property real buttonWidth2: 380
        property real buttonWidth3: 250
        property list<Item> buttonRects: [rvChestButton, paidChestButton, rvRouletteButton]
    }
    Label { id: title; anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: Theme.gap } key: "Shop/shop_chests_title" }
    Row {
        anchors { horizontalCenter: parent.horizontalCenter; top: title.bottom; topMargin: 12 }
        spacing: Theme.gap

        Item {
            width: rvChestButton.width
            height: 300

            StateSwitch { id: rvChestTypeSwitch; cases: ({ wood: [], silver: [], gold: [] }) }
            StateSwitch { id: rvChestTimerSwitch; cases: ({ active: rvReadyRow, cooldown: rvCooldownLabel }) }
            Chest { anchors.horizontalCenter: parent.horizontalCenter; size: 170; type: rvChestTypeSwitch.current }
            ButtonFace {
                id: rvChestButton
                anchors.bottom: parent.bottom
                width: 440
                height: 120
                color: rvChestTimerSwitch.current === "active" ? Theme.magic : Theme.disabled

                Row {
                    id: rvReadyRow
                    anchors.centerIn: parent
                    spacing: 12

                    Glyph { visible: !chestPay.skips; anchors.verticalCenter: parent.verticalCenter; text: chestPay.videoGlyph; size: 52 }
                    Icon { visible: chestPay.skips; anchors.verticalCenter: parent.verticalCenter; size: 52; source: chestPay.icon }
                    Label { anchors.verticalCenter: parent.verticalCenter; key: "Shop/shop_chest_free" }
                }
                VideoPayment { id: chestPay; note: rvChestTimerSwitch.current === "active" }
                Figures { id: rvCooldownLabel; anchors.centerIn: parent; visible: false; size: 44 }
            }
        }
        Item {
            id: paidChestContainer
            width: paidChestButton.width
            height: 300

            StateSwitch { id: paidChestTypeSwitch; cases: ({ wood: [], silver: [], gold: [] }) }
            Chest { anchors.horizontalCenter: parent.horizontalCenter; size: 170; type: paidChestTypeSwitch.current }
            ButtonFace {
                id: paidChestButton
                anchors.bottom: parent.bottom
                width: 440
                height: 120
                color: Theme.go

                Row {
                    anchors.centerIn: parent
                    spacing: 12

                    Icon { anchors.verticalCenter: parent.verticalCenter; size: 64; source: "UI/Icons/Resource/GemsIcon" }
                    Figures { id: paidChestCostLabel; anchors.verticalCenter: parent.verticalCenter; size: 48 }
                }
            }
        }
        Item {
            id: rvRouletteContainer
            width: rvRouletteButton.width
            height: 300
            visible: false

            StateSwitch { id: rvRouletteTimerSwitch; cases: ({ active: spinRow, cooldown: rvRouletteCooldownLabel }) }
            Icon { anchors.horizontalCenter: parent.horizontalCenter; size: 160; emoji: "🎡" }
            ButtonFace {
                id: rvRouletteButton
                anchors.bottom: parent.bottom
                width: 300
                height: 120
                color: rvRouletteTimerSwitch.current === "active" ? Theme.magic : Theme.disabled

                Row {
                    id: spinRow
                    anchors.centerIn: parent
                    spacing: 12

                    Glyph { anchors.verticalCenter: parent.verticalCenter; text: "smart_display"; size: 52 }
                    Label { anchors.verticalCenter: parent.verticalCenter; key: "Shop/shop_chest_spin" }
                }
                Figures { id: rvRouletteCooldownLabel; anchors.centerIn: parent; visible: false; size: 44 }
            }
        }
    }
}
