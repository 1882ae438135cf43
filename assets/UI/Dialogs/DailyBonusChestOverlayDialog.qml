import Kit
import "../Rewards"

Item {
    anchors.fill: parent

    Script { name: "DailyBonusChestOverlayDialog" }

    ChestOverlay { id: chestOverlay }
}
