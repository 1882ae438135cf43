import Kit
import "../Rewards"
import "../Widgets"

Item {
    anchors.fill: parent

    Script { name: "IAPCelebrationDialog" }
    Component { id: rewardItemTemplate; GrantCell { size: itemContainer.cellSize; showName: true; color: Theme.cream; readonly property bool light: true } }
    Component { id: adFreeRewardItem; GrantCell { size: itemContainer.cellSize; showName: true; color: Theme.gold; readonly property bool light: true } }

    Curtain {}
    Rays { anchors.centerIn: parent; size: 1300 }
    Confetti { anchors.centerIn: parent }
    Ribbon { anchors { horizontalCenter: parent.horizontalCenter; bottom: itemContainer.top; bottomMargin: 130 } width: 760; key: "General/celebration_title" }

    Grid {
        id: itemContainer

        property int count
        readonly property int cellSize: count > 9 ? 220 : 280

        anchors.centerIn: parent
        columns: count > 9 ? 4 : count === 4 ? 2 : 3
        spacing: Theme.gap
        rowSpacing: 2 * Theme.gap
    }

    Heading { id: continueHint; anchors { horizontalCenter: parent.horizontalCenter; top: itemContainer.bottom; topMargin: 130 } key: "General/tap_to_continue" }
    Pressable { id: clickCatch; anchors.fill: parent }
}
