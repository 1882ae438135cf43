import Kit
import "../AdLadder"

DialogFrame {
    titleKey: "General/ad_ladder_title"
    ribbonColor: Theme.magic

    Script { name: "AdLadderDialog" }
    Body { id: headerText; key: "General/ad_ladder_body" }

    Row {
        id: timerState

        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 14

        Glyph { anchors.verticalCenter: parent.verticalCenter; size: 52; color: Theme.softInk; text: "schedule" }
        Label { id: timerLabel; anchors.verticalCenter: parent.verticalCenter; size: Theme.heading; color: Theme.ink }
    }

    Item {
        width: parent.width
        height: 1060

        ScrollingListView { id: ladderContents; anchors.fill: parent; spacing: 16; cell: AdLadderCell {} }
    }
}
