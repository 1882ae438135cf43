import Kit
import "../Decoration"

// The decoration worlds: those finished, the one being decorated, and those still to come.
DialogFrame {
    titleKey: "General/decoration_gallery_title"
    ribbonColor: Theme.go

    Script { name: "DecorationGalleryDialog" }
    ScrollView {
        width: parent.width
        height: Math.min(listView.height, 1240)

        Column {
            id: listView
            width: parent.width
            spacing: Theme.gap

            Script { name: "DecorationWorldListView" }
            Component { id: listItemViewTemplate; DecorationWorldListItem { width: listView.width } }
            Column { id: itemContainer; width: parent.width; spacing: Theme.gap }
        }
    }
}
