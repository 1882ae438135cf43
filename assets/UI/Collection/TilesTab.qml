import Kit
import "../Widgets"

Item {
    anchors.fill: parent
    visible: false

    Script { name: "TilesTabContent"; property Item collectionLevel: collectionLevelButton.widget }
    Component { id: section; TileSetSection {} }
    TileSetSection { id: measuringSection; visible: false }

    Item {
        id: header
        anchors { left: parent.left; right: parent.right; margins: Theme.margin }
        height: 150

        Title { anchors { left: parent.left; right: upgradeCurrency.left; verticalCenter: parent.verticalCenter } key: "General/tiles_tab_title" }
        ResourceWidget { id: upgradeCurrency; anchors { right: collectionLevelButton.left; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter } }
        LadderButton { id: collectionLevelButton; anchors { right: parent.right; verticalCenter: parent.verticalCenter } }
    }
    RecyclingList { id: scroller; anchors { fill: parent; topMargin: header.height } padding: 12; spacing: Theme.margin }
}
