import Kit
import "../Help"

DialogFrame {
    titleKey: "General/no_more_energy_title"
    ribbonColor: Theme.warm

    Script { name: "NoMoreEnergyDialog" }
    Medallion { emoji: "🔋" }
    ProgressBar {
        id: energyBar
        height: 72
        fillColor: Theme.go

        Icon { x: -44; y: -14; emoji: "⚡" }
        Label { id: currentEnergyCount; anchors.centerIn: parent }
    }
    Row {
        id: nextRenewLine
        spacing: 14

        Label { key: "General/no_more_energy_next" }
        Label { id: nextRenewTimeText; color: Theme.warm }
    }
    Body { id: energyRefillText; size: Theme.caption; soft: true }
    PrimaryButton { id: purchaseButton; width: 600; emoji: "⚡" }
    Button { id: watchAdButton; width: 600; color: Theme.magic; glyph: "smart_display" }
}
