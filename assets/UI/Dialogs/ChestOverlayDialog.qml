import Kit
import "../Rewards"

Item {
    anchors.fill: parent

    Script { name: "ChestOverlayDialog" }

    ChestOverlay { id: chestOverlay }
}
