import Kit
import "../Lobby"

Item {
    objectName: "LobbyScreenView"
    anchors.fill: parent

    Script { name: "LobbyScreenView" }
    Item {
        anchors { fill: parent; bottomMargin: tabContainer.height }

        HomeTab { id: defaultHome }
        // The level matches' home tab, made there the first time that the home tab shows it.
        Place { id: variantHomePlace }
        // Where the lobby makes what features offer it (`LobbyOffers.h`): their home contents beside its own, then
        // the pages of their tabs.
        Place { id: homeContents }
        Place { id: tabPages }
    }
    Rectangle {
        id: tabContainer
        readonly property bool solid: true
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 190
        color: Qt.tint(Theme.night, Qt.alpha(Theme.skyTop, 0.45))

        Script { name: "TabContainer"; property Item defaultTab: homeTabButton }
        Row {
            id: tabButtonContainer
            // Its tabs share its width among them (`LobbyTab`).
            readonly property bool sharesTabs: true
            anchors.fill: parent

            // The buttons of the features' tabs, either side of the home button.
            Place { id: leftTabButtons }
            LobbyTab { id: homeTabButton; tabName: "home"; emoji: "🏠"; key: "General/tab_home" }
            Place { id: rightTabButtons }
        }
    }
}
