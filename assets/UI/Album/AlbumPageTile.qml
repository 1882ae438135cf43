import Kit
import "../Widgets"

// The tile of one album page. Its script is an `AlbumSubcategoryCardUI`.
Item {
    id: tile

    width: 320
    height: 400

    Script { name: "AlbumSubcategoryCardUI"; property Item badgeNewText: badgeNew.label }
    Card {
        id: button
        anchors.fill: parent
        color: Theme.cream
        radius: Theme.corner

        Item {
            id: iconContainer

            property bool greyed: false

            anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 14 }
            width: Math.min(parent.width - 28, parent.height - 130)
            height: width
            opacity: greyed ? 0.45 : 1
        }
        RoundedRectangle { anchors.fill: iconContainer; radius: Theme.smallCorner; color: Theme.mist; opacity: 0.55; visible: iconContainer.greyed }
        Label { id: subcategoryName; anchors { left: parent.left; right: parent.right; margins: 14; top: iconContainer.bottom; topMargin: 4 } height: 50; size: 40; horizontalAlignment: Text.AlignHCenter }
        Item {
            id: progressBarContainer
            anchors { left: parent.left; right: parent.right; margins: 18; bottom: parent.bottom; bottomMargin: 22 }
            height: 48

            FillBar {
                id: progressAmountFill
                anchors.fill: parent
                fillColor: Theme.gold
                showText: false

                Label { id: progressAmountText; anchors.centerIn: parent; size: Theme.caption }
            }
        }
        Badge { id: badgeCompleted; anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 20 } height: 54; color: Theme.go; key: "General/album_page_done"; visible: false }
    }
    Badge { id: badgeNew; x: tile.width - width + 8; y: -14; visible: false }
}
