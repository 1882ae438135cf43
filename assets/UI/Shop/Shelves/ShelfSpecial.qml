import Kit
import ".."

// A shelf of the shop's tabbed layout whose entries all take the cell's own height.
Item {
    Script { name: "ShelfLayoutSpecial"; property Item list: list }
    ScrollingListView { id: list; anchors.fill: parent; spacing: Theme.gap; cell: ShopListCell {} }
}
