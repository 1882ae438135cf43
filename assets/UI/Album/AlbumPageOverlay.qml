import Kit
import "../Rewards"
import "../Widgets"

// One album page's cards, over the album tab. Its script is an `AlbumSubcategoryCardsOverlay`.
Item {
    id: overlay

    readonly property bool solid: true

    anchors.fill: parent
    visible: false

    Script { name: "AlbumSubcategoryCardsOverlay" }
    Curtain {}
    RoundButton { id: closeOverlayButton; anchors { right: parent.right; top: parent.top; margins: Theme.margin } glyph: "close"; color: Theme.alert }
    Title { id: albumTitleText; anchors { left: parent.left; right: closeOverlayButton.left; margins: Theme.margin; verticalCenter: closeOverlayButton.verticalCenter } horizontalAlignment: Text.AlignHCenter }
    Item {
        id: status
        anchors { horizontalCenter: parent.horizontalCenter; top: closeOverlayButton.bottom; topMargin: Theme.gap }
        width: 700
        height: 72

        Item {
            id: progressContainer
            anchors.fill: parent

            FillBar {
                id: progressAmountFill
                anchors.fill: parent
                fillColor: Theme.gold
                showText: false

                Label { id: progressAmountText; anchors.centerIn: parent; size: Theme.caption }
            }
        }
        Badge { id: completedContainer; anchors.centerIn: parent; height: 72; color: Theme.go; key: "General/album_page_completed"; visible: false }
    }
    Item {
        id: cardsContainers
        anchors { left: parent.left; right: parent.right; top: status.bottom; bottom: navigation.top; margins: Theme.margin }

        Grid {
            id: cards
            anchors.centerIn: parent
            columns: 3
            spacing: Theme.gap
            rowSpacing: 2 * Theme.gap
            scale: Math.min(1, cardsContainers.height / height)

            AlbumCard {}
            AlbumCard {}
            AlbumCard {}
            AlbumCard {}
            AlbumCard {}
            AlbumCard {}
        }
    }
    Item {
        id: navigation
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; bottomMargin: Theme.margin }
        height: Theme.touch

        RoundButton { id: backButton; anchors { left: parent.left; leftMargin: Theme.margin } glyph: "arrow_back" }
        Heading { id: navigationText; anchors.centerIn: parent }
        RoundButton { id: nextButton; anchors { right: parent.right; rightMargin: Theme.margin } glyph: "arrow_forward" }
    }
}
