import Kit
import "../../UI/Collection"
import "../../UI/Rewards"
import "../../UI/Widgets"

Item {
    id: ladder

    readonly property real heightPerCollectionLevel: 96
    readonly property real minProgressHeight: 560
    readonly property real rungInset: 110
    // The view sets these.
    property real totalSize
    property real progressHeight
    property real scrollPosition

    anchors.fill: parent

    NumberAnimation on opacity { from: 0; to: 1; duration: 160 }

    Script { name: "CollectionLevelDialog" }
    Component { id: cell; LadderRung { levelHeight: ladder.heightPerCollectionLevel; inset: ladder.rungInset } }
    Sky { readonly property bool solid: true }

    Item {
        id: viewport

        readonly property real progressY: ladder.totalSize + ladder.rungInset - ladder.progressHeight - ladder.scrollPosition

        anchors { fill: parent; topMargin: header.height }
        clip: true

        Rectangle { anchors.horizontalCenter: parent.horizontalCenter; width: 72; height: parent.height; color: Theme.glass }
        RoundedRectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            y: Math.max(-radius, viewport.progressY - radius)
            width: 72
            height: parent.height + 2 * radius
            radius: 36
            color: Theme.warm
        }
        RecyclingList { id: scroller; anchors.fill: parent; spacing: 0 }
    }
    Rectangle {
        id: header
        width: parent.width
        height: 300
        color: Theme.glass

        GlyphButton { id: closeButton; x: 16; y: 30; glyph: "arrow_back_ios_new"; eventButtonId: "CollectionLevelClose"; Highlightable { key: "CollectionLevelClose"; dupeIsError: false } }
        Heading { anchors { horizontalCenter: parent.horizontalCenter; verticalCenter: closeButton.verticalCenter } key: "General/collection_ladder_title" }
        GlyphButton { id: helpButton; anchors { right: parent.right; rightMargin: 16 } y: 30; glyph: "help_outline" }
        PlayerBadge { id: myProfile; x: Theme.margin; y: 148; size: 124; showLevel: true }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 150
            spacing: 18

            Icon { size: 110; source: "UI/Icons/Resource/CollectionLevelIcon" }
            Title { id: levelLabel; height: 110; size: 96; color: Theme.gold }
        }
    }
    Slab {
        id: increase
        anchors.centerIn: parent
        width: 240
        height: 150
        radius: 75
        color: Theme.magic

        Title { id: increaseLabel; anchors.centerIn: parent }
    }
    ChestOverlay { id: chestOverlay }
}
