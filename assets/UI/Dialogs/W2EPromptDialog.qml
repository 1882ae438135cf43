import Kit
import "../Help"

DialogFrame {
    titleKey: "General/w2e_title"
    ribbonColor: Theme.magic

    Script { name: "W2EPromptDialog" }
    Medallion {
        emoji: "💎"

        Badge { anchors { right: parent.right; bottom: parent.bottom; rightMargin: 70 } color: Theme.gold; height: 76; text: "+" + quantityLabel.text }
        Label { id: quantityLabel; visible: false }
    }
    Body { key: "General/w2e_body" }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: Theme.gap

        Caption { anchors.verticalCenter: parent.verticalCenter; key: "General/w2e_balance" }
        Pill { anchors.verticalCenter: parent.verticalCenter; emoji: "💎"; text: coinHudLabel.text }
        Label { id: coinHudLabel; visible: false }
    }
    Button { id: watchButton; width: 640; color: Theme.magic; glyph: "smart_display"; key: "General/w2e_watch" }
}
