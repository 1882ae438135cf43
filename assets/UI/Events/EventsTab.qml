import Kit
import "../Widgets"
import "../DuelJourney"
import "../TeamEvents"

// The lobby's events tab: my tickets, and a list of the events that run and those that have ended, under their
// headers. Its script is an `EventsTabContent`.
Item {
    anchors.fill: parent
    visible: false

    Script { name: "EventsTabContent" }
    Component { id: highScoreEventItemTemplate; ScoreEventTabItem { script: "HighScoreEventTabItem"; source: "UI/Events/ScoreIcons/HighScoreEventScoreIcon"; captionKey: "General/events_tab_high_score" } }
    Component { id: totalScoreEventItemTemplate; ScoreEventTabItem { script: "TotalScoreEventTabItem"; source: "UI/Events/ScoreIcons/TotalScoreEventScoreIcon"; captionKey: "General/events_tab_total_score" } }
    Component { id: teamEventItemTemplate; TeamEventTabItem {} }
    Component { id: duelJourneyEventItemTemplate; DuelJourneyEventTabItem {} }
    Component { id: headerItemTemplate; EventsTabHeaderItem {} }

    Item {
        id: header
        anchors { left: parent.left; right: parent.right; margins: Theme.margin }
        height: 150 + ticketsNote.height

        Title { anchors { left: parent.left; right: ticketsWidget.left; rightMargin: Theme.gap; verticalCenter: ticketsWidget.verticalCenter } key: "General/events_tab_title" }
        ResourceWidget { id: ticketsWidget; anchors { right: parent.right; top: parent.top; topMargin: (150 - height) / 2 } }
        // What the tickets above are for.
        Caption { id: ticketsNote; anchors { left: parent.left; right: parent.right; bottom: parent.bottom } horizontalAlignment: Text.AlignRight; wrapMode: Text.Wrap; fontSizeMode: Text.FixedSize; elide: Text.ElideNone }
    }
    RecyclingList { id: scroller; anchors { fill: parent; topMargin: header.height } padding: 12; spacing: Theme.gap }
}
