import Kit

// One more pickaxe: free for a video once a day, or for gems a few times a week.
DialogFrame {
    titleKey: "General/temple_purchase_title"
    ribbonColor: Theme.warm

    component Offer: Panel {
        width: 400
        height: 470
    }

    Script { name: "TemplePurchasePickaxeDialog"; property list<Item> gemCostLabel: [gemCostLabel] }
    StateSwitch { id: rvStateSwitch; cases: ({ enabled: rvButton, disabled: [rvWaiting, rvCooldownLabel] }) }
    StateSwitch { id: gemStateSwitch; cases: ({ enabled: gemButton, disabled: soldOut }) }

    Icon { anchors.horizontalCenter: parent.horizontalCenter; size: 160; source: "UI/Temple/Art/Pickaxe" }
    Body { key: "General/temple_purchase_body" }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: Theme.gap

        Offer {
            Column {
                anchors { fill: parent; margins: Theme.gap }
                spacing: Theme.gap

                Icon { anchors.horizontalCenter: parent.horizontalCenter; size: 110; emoji: "🎬" }
                Item {
                    width: parent.width
                    height: 132

                    Button { id: rvButton; anchors.fill: parent; color: Theme.magic; glyph: "smart_display"; key: "General/temple_purchase_free" }
                    Button { id: rvWaiting; anchors.fill: parent; color: Theme.disabled; interactable: false; glyph: "hourglass_empty"; key: "General/temple_purchase_free"; visible: false }
                }
                Caption { id: rvCooldownLabel; width: parent.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.WordWrap; color: Theme.softInk; visible: false }
            }
        }
        Offer {
            Column {
                anchors { fill: parent; margins: Theme.gap }
                spacing: Theme.gap

                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 8

                    Icon { anchors.verticalCenter: parent.verticalCenter; size: 80; source: "UI/Icons/Resource/GemsIcon" }
                    Label { id: gemCostLabel; anchors.verticalCenter: parent.verticalCenter; size: Theme.heading }
                }
                Item {
                    width: parent.width
                    height: 132

                    Button { id: gemButton; anchors.fill: parent; color: Theme.go; key: "General/temple_purchase_buy" }
                    Button { id: soldOut; anchors.fill: parent; color: Theme.disabled; interactable: false; key: "General/temple_purchase_sold_out"; visible: false }
                }
                Caption { width: parent.width; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.WordWrap; color: Theme.softInk; key: "General/temple_purchase_bought" }
                Label { id: gemsPurchasedLabel; anchors.horizontalCenter: parent.horizontalCenter; size: Theme.body }
            }
        }
    }
}
