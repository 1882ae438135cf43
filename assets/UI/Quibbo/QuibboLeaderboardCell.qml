import Kit
import "../Widgets"

// One row of the Quibbo leaderboard: a medal or the place, the player, the points. My own row is framed in gold. Its
// script is a `QuibboLeaderboardCellView`.
Item {
    width: parent ? parent.width : 1000
    height: 140

    Script { name: "QuibboLeaderboardCellView"; property real cellHeight: 140 }
    StateSwitch { id: rankSwitch; cases: ({ "1": [], "2": [], "3": [], other: rankLabel }) }
    RoundedRectangle { id: meContainer; anchors { fill: parent; bottomMargin: 4 } radius: Theme.smallCorner; color: Qt.alpha(Theme.gold, 0.3); border { width: 4; color: Theme.gold } }
    Item {
        id: place
        x: 12
        width: 104
        height: parent.height

        Icon {
            anchors.centerIn: parent
            visible: rankSwitch.current !== "other"
            size: 72
            emoji: ({ "1": "🥇", "2": "🥈", "3": "🥉" })[rankSwitch.current] ?? ""
        }
        Label { id: rankLabel; anchors.centerIn: parent; width: parent.width; horizontalAlignment: Text.AlignHCenter; size: Theme.body }
    }
    PlayerBadge { id: playerProfile; anchors { left: place.right; leftMargin: 8; verticalCenter: parent.verticalCenter } size: 100; nameText: nameLabel }
    Label { id: nameLabel; anchors { left: playerProfile.right; leftMargin: 20; right: scoreLabel.left; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter } size: Theme.caption + 6 }
    Label { id: scoreLabel; anchors { right: parent.right; rightMargin: 24; verticalCenter: parent.verticalCenter } width: 200; horizontalAlignment: Text.AlignRight; size: Theme.body; color: Theme.gold }
    Rectangle { id: bottomLine; anchors { left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: 24; rightMargin: 24 } height: 3; color: Theme.frost }
}
