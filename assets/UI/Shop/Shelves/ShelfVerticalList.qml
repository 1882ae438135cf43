import Kit
import ".."

// A shelf of the shop's tabbed layout whose entries take their own heights.
Item {
    Script { name: "ShelfLayoutVerticalList"; property Item list: list }
    ScrollingListView { id: list; anchors.fill: parent; spacing: Theme.gap; cell: ShopListCell {} }
}
