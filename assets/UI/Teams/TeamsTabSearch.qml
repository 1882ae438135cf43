import Kit
import "../TeamEvents"

// The teams tab's search: a field and its message line, and the found teams above the suggestions and the create
// row. Its script is a `TeamsTab_Search`.
Item {
    anchors.fill: parent
    visible: false

    Script { name: "TeamsTab_Search" }
    Component { id: headerTemplate; TeamScrollHeaderItem {} }
    Component { id: teamSummaryTemplate; TeamCell {} }
    Component { id: createTeamTemplate; TeamCreateItem {} }

    Row {
        id: searchRow
        spacing: Theme.gap

        TextField { id: searchInput; width: parent.parent.width - 150 - Theme.gap; limit: 36; placeholderKey: "General/teamscreens_search_placeholder" }
        PrimaryButton { id: searchButton; width: 150; height: searchInput.height; glyph: "search"; size: Theme.heading }
    }
    Label { id: searchErrorText; anchors { top: searchRow.bottom; left: parent.left; right: parent.right; topMargin: 8 } height: 60; soft: true; size: Theme.caption; horizontalAlignment: Text.AlignHCenter }
    RecyclingList { id: scroller; anchors { fill: parent; topMargin: searchRow.height + 76; bottomMargin: widgets.height + Theme.gap } spacing: 16 }
    Spinner { id: searchLoadingScreen; anchors.centerIn: parent; visible: false }
    Column {
        id: widgets
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        spacing: Theme.gap

        TeamEventWidget { id: teamEventWidget_01 }
        TeamEventWidget { id: teamEventWidget_02 }
    }
}
