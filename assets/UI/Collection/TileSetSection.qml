import Kit
import "../Widgets"

Item {
    id: section

    property color paperColor: Theme.cream
    property color ribbonColor: Theme.magic
    readonly property real headerSize: 150
    readonly property real padding: 24
    readonly property real rowHeight: 404
    readonly property int tilesPerRow: 3

    Script { name: "TilesTabSectionCellView" }
    Highlightable { dupeIsError: false }
    StateSwitch { id: visibleSwitch; cases: ({ unlocked: [tiles, nameLabel], locked: secret }) }
    StateSwitch { id: lockedSwitch; cases: ({ unlocked: purse, locked: lock }) }
    Component { id: tileView; TileStyleCard {} }

    Slab {
        anchors { fill: parent; leftMargin: Theme.margin; rightMargin: Theme.margin }
        color: section.paperColor

        Slab {
            id: ribbon
            width: parent.width
            height: section.headerSize - 22
            light: false
            color: section.ribbonColor

            Row {
                x: Theme.margin
                anchors.verticalCenter: parent.verticalCenter
                spacing: 18

                Item { id: tileSetIcon; width: 76; height: 76 }
                // Shrinks for the lock's words of how the set opens.
                Heading { id: nameLabel; width: Math.min(implicitWidth, ribbon.width - 2 * Theme.margin - 94 - (lock.visible ? lock.width : purse.width)); height: 76 }
            }
            Item {
                id: purse
                anchors { right: parent.right; rightMargin: 20; verticalCenter: parent.verticalCenter }
                width: currency.width
                height: currency.height

                ResourceWidget { id: currency }
            }
            Panel {
                id: lock
                anchors { right: parent.right; rightMargin: 20; verticalCenter: parent.verticalCenter }
                width: requirement.width + 2 * Theme.gap
                height: 84
                radius: 42

                Row {
                    id: requirement
                    anchors.centerIn: parent
                    spacing: 10

                    Glyph { height: 60; size: 44; text: "lock" }
                    Caption { height: 60; soft: false; key: "General/tile_set_opens_at" }
                    Icon { size: 60; source: "UI/Icons/Resource/CollectionLevelIcon" }
                    Label { id: lockedLabel; height: 60 }
                }
            }
        }
        Grid { id: tiles; anchors.horizontalCenter: parent.horizontalCenter; y: section.headerSize + 4; columns: section.tilesPerRow; spacing: Theme.gap }
        Body { id: secret; anchors { top: ribbon.bottom; bottom: parent.bottom } soft: true; key: "General/tile_set_secret" }
    }
}
