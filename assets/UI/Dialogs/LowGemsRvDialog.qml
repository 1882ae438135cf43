import Kit
import "../Help"

DialogFrame {
    titleKey: "General/low_gems_rv_title"
    ribbonColor: Theme.magic

    Script { name: "LowGemsRvDialog" }
    Medallion {
        emoji: "💎"

        Badge { id: amountBadge; anchors { right: parent.right; bottom: parent.bottom; rightMargin: 70 } color: Theme.gold; height: 76; text: gemsAmountLabel.text }
        Label { id: gemsAmountLabel; visible: false }
    }
    Body { id: messageLabel }
    Button { id: okButton; width: 640; color: Theme.magic; glyph: "smart_display"; key: "General/watch_video" }
}
