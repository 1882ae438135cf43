import Kit
import "../../Friends"

DialogFrame {
    titleKey: "General/player_search_title"

    Script { name: "FindPlayerDialog" }
    Row {
        spacing: Theme.gap

        TextField { id: searchInput; width: 650; limit: 40; placeholderKey: "General/player_search_placeholder" }
        PrimaryButton { id: searchButton; width: 150; height: searchInput.height; glyph: "search"; size: Theme.heading }
    }
    Item {
        width: parent.width
        height: 1000

        ScrollingListView { id: results; anchors.fill: parent; visible: false; spacing: 16; cell: SearchResultRow {} }
        Stack {
            anchors.centerIn: parent
            visible: !results.visible && !searching.visible

            Icon { size: 150; emoji: "🔎" }
            Body { id: searchError; soft: true }
        }
        Spinner { id: searching; anchors.centerIn: parent; visible: false }
    }
}
