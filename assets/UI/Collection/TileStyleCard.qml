import Kit
import "../Game"
import "../Widgets"

// One tile style. Its script is a `TilesTabSectionTileView`.
Item {
    id: card

    readonly property bool isCurrent: backgroundSwitch.current === "current"

    width: 300
    height: 380

    Script { name: "TilesTabSectionTileView" }
    StateSwitch { id: backgroundSwitch; cases: ({ current: [rim, inUse], disabled: [], "default": [] }) }
    StateSwitch { id: lockedSwitch; cases: ({ unlocked: [tile] }) }
    Card {
        id: container
        anchors.fill: parent
        color: backgroundSwitch.current === "disabled" ? Qt.tint(Theme.white, Qt.alpha(Theme.mist, 0.45)) : Theme.white

        RoundedRectangle { id: rim; anchors.fill: parent; radius: container.radius; color: Theme.clear; border { width: 8; color: Theme.go } }
        GameLetter { id: tile; anchors.horizontalCenter: parent.horizontalCenter; y: 42; size: 180 }
        Tooltip { id: tooltip; anchors { horizontalCenter: parent.horizontalCenter; top: tile.top } }
        RoundedRectangle {
            id: upgradeContainer
            anchors { right: parent.right; top: parent.top; margins: -6 }
            width: 76
            height: 76
            radius: 38
            color: Theme.warm

            Glyph { anchors.centerIn: parent; text: "keyboard_double_arrow_up"; color: Theme.white }
        }
        Item {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 22 }
            height: 92

            Glyph { id: lockIcon; anchors.centerIn: parent; text: "lock" }
            Row {
                id: inUse
                anchors.centerIn: parent
                spacing: 6

                Glyph { size: 46; text: "check_circle"; color: Theme.go }
                Label { size: 36; color: Theme.go; key: "General/tile_in_use" }
            }
            Button { id: equipButton; anchors.fill: parent; size: 38; key: "General/tile_equip" }
            Item {
                id: partsContainer
                anchors.fill: parent

                FillBar { id: partsSlider; anchors.centerIn: parent; width: parent.width; fillColor: Theme.gold; showText: false }
                Label { id: partsLabel; anchors.centerIn: partsSlider; size: Theme.caption }
            }
            Panel {
                id: costContainer
                anchors.fill: parent
                radius: 35

                Slab { id: buyButton; anchors.fill: parent; radius: 35; color: Theme.go }
                RoundedRectangle { id: costContainer2; anchors.fill: parent; radius: 35; color: Qt.alpha(Theme.mist, 0.5) }
                Row {
                    anchors { centerIn: parent; verticalCenterOffset: buyButton.visible ? -6 : 0 }
                    spacing: 10

                    Item { id: costIcon; width: 56; height: 56 }
                    Label { id: costLabel; height: 56; color: buyButton.visible ? Theme.white : Theme.ink }
                }
            }
        }
    }
}
