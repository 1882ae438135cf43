import Kit
import "../Help"

// Keeps every touch from the screen. Its keyboard hangs below the stage, whose lower edge is at `stageBottom`.
Item {
    id: overlay

    property real stageBottom: height - 480
    readonly property bool solid: true

    anchors.fill: parent
    visible: false

    Script { name: "JokerSelectionOverlay" }
    RoundedRectangle { id: caret; y: panel.y - 18; width: 56; height: 56; rotation: 45; radius: 8; color: Theme.magic }
    Slab {
        id: panel
        x: 12
        y: Math.min(overlay.stageBottom + 20, overlay.height - height - 8)
        width: parent.width - 24
        height: 436
        color: Theme.magic

        Highlightable { key: "JokerKeyboard" }
        Label { anchors.horizontalCenter: parent.horizontalCenter; y: 10; key: "General/joker_keyboard_prompt" }
        Stack {
            id: keys
            y: 76
            spacing: 12

            TileRow { count: 10; size: 95 }
            TileRow { count: 9; size: 95 }
            // The last seven English letters, and room for those of the other languages, which hide where unused.
            TileRow { count: 10; size: 95 }
        }
    }
}
