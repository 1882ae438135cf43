import Kit
import "../Widgets"

// One tab of the leaderboard dialog: the period's type, its time left, and its rows or its reward tiers. Its script is
// a `DailyLeaderboardDialogTabContent`.
Item {
    id: tab

    property bool isDaily: true

    Script {
        name: "DailyLeaderboardDialogTabContent"
        property bool isDaily: tab.isDaily
        property list<Item> timerLabels: [timerLabel]
        property list<Item> typeLabels: [typeLabel]
        property list<Item> descLabels: [descLabel]
        property list<Item> lockedLabels: [lockedLabel]
    }
    StateSwitch { id: stateSwitch; cases: ({ invalid: [], leaderboard: [], wins: winsState }) }
    Stack {
        id: header
        width: parent.width
        spacing: 8

        Heading { id: typeLabel; width: parent.width; horizontalAlignment: Text.AlignHCenter }
        Body { id: descLabel; width: parent.width; soft: true; visible: stateSwitch.current !== "wins" }
        Row {
            visible: timerLabel.text !== ""
            spacing: 10

            Glyph { anchors.verticalCenter: parent.verticalCenter; text: "schedule"; size: 40 }
            Caption { id: timerLabel; anchors.verticalCenter: parent.verticalCenter; soft: true }
        }
    }
    Item {
        id: scrollerGroup
        anchors { top: header.bottom; topMargin: Theme.gap; left: parent.left; right: parent.right; bottom: parent.bottom }
        visible: stateSwitch.current !== "wins"

        RecyclingList { id: resultsScroller; anchors.fill: parent; spacing: 14 }
    }
    Stack {
        id: winsState
        anchors.centerIn: scrollerGroup
        width: parent.width
        visible: false

        Icon { size: 150; emoji: "🔒" }
        Body { id: lockedLabel; width: parent.width - 2 * Theme.margin; soft: true }
        Body { id: weeklyWinsLockedLabel; width: parent.width - 2 * Theme.margin }
    }
    Component { id: breakTemplate; Item { width: parent ? parent.width : 820; height: 56; Script { name: "EmptyScrollerCellView" } Glyph { anchors.centerIn: parent; text: "more_vert"; size: 44 } } }
    Component { id: cellTemplate; DailyLeaderboardRow {} }
    Component { id: rewardTemplate; DailyLeaderboardTierRow {} }
}
