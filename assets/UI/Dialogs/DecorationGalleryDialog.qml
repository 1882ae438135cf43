import Kit
import "../Decoration"

// The decoration worlds: those finished, the one being decorated, and those still to come.
DialogFrame {
    titleKey: "General/decoration_gallery_title"
    ribbonColor: Theme.go

    Script { name: "DecorationGalleryDialog" }
    Panel {
        anchors.horizontalCenter: parent.horizontalCenter
        width: worldsDoneRow.width + 2 * Theme.margin
        height: 90
        radius: height / 2

        Row {
            id: worldsDoneRow
            anchors.centerIn: parent
            spacing: 14

            Icon { anchors.verticalCenter: parent.verticalCenter; size: 64; emoji: "🏡" }
            Label { id: worldsDoneLabel; anchors.verticalCenter: parent.verticalCenter; size: Theme.body }
        }
    }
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
