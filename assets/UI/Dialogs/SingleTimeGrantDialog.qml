import Kit
import "../Rewards"

DialogFrame {
    closable: false

    Script { name: "SingleTimeGrantDialog" }

    Prize { height: 260; raySize: 460; Item { id: iconHolder; anchors.centerIn: parent; width: 160; height: 160 } }
    AnimatedLabel { id: quantityLabel; size: 96; beginOnStart: true }
    Body { id: bodyText }

    Row {
        spacing: 12

        Caption { height: 48; key: "General/your_gems" }
        Icon { size: 48; source: "UI/Icons/Resource/GemsIcon" }
        Caption { id: coinHudLabel; height: 48 }
    }

    PrimaryButton { id: collectButton; key: "General/collect" }
}
