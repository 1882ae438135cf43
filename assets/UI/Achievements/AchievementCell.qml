import Kit
import "../Lobby"

// One achievement: its icon, name, goal, progress and rewards, and on the right what can be done about it. The daily
// cells add a "new" mark and a look for the wait between two goals. Its script is an `AchievementUI`, or an
// `AchievementUIDaily` when `daily` is set.
Item {
    id: cell

    property bool daily: false
    // For a narrow host, such as a dialog.
    property bool compact: false
    property bool skipChestReward: false
    property real inset: Theme.margin

    width: parent ? parent.width : 1080
    height: compact ? 260 : 300

    Script {
        name: cell.daily ? "AchievementUIDaily" : "AchievementUI"

        property bool skipChestReward: cell.skipChestReward
        property list<Item> completeStateObjs: [doneChip, card.doneTint]
        property list<Item> incompleteStateObjs: [progressBar, progressText]
        property list<Item> claimStateObjs: [claimButton, glow]
        property list<Item> normalStateObjs: []
        property list<Item> rewardItems: [firstReward, secondReward]
        property list<Item> cooldownStateObjs: [cooldown]
        property list<Item> newStateObjs: [newBadge]
    }
    Slab {
        id: card

        readonly property alias doneTint: doneTint

        anchors { fill: parent; leftMargin: cell.inset; rightMargin: cell.inset; topMargin: 6; bottomMargin: 6 }
        color: Theme.white

        Rectangle { id: glow; anchors { fill: parent; bottomMargin: Theme.lip } radius: card.radius; color: Qt.alpha(Theme.gold, 0.18); border { width: 6; color: Theme.gold } visible: false }
        Rectangle { id: doneTint; anchors { fill: parent; bottomMargin: Theme.lip } radius: card.radius; color: Qt.alpha(Theme.mist, 0.45); visible: false }
        Panel {
            id: dooberFrom
            x: 28
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: -Theme.lip / 2
            width: cell.compact ? 116 : 150
            height: width
            radius: Theme.corner

            Icon { id: iconImage; anchors.centerIn: parent; size: parent.width * 0.67 }
        }
        Column {
            anchors { left: dooberFrom.right; leftMargin: 28; right: side.left; rightMargin: 20; verticalCenter: parent.verticalCenter; verticalCenterOffset: -Theme.lip / 2 }
            spacing: 8

            Label { id: nameText; width: parent.width; size: 44 }
            Caption { id: descriptionText; width: parent.width; height: 88; wrapMode: Text.WordWrap; maximumLineCount: 2; fontSizeMode: Text.FixedSize; verticalAlignment: Text.AlignTop }
            Item {
                width: parent.width
                height: 48

                ProgressBar { id: progressBar; anchors.fill: parent; fillColor: Theme.gold }
                Label { id: progressText; anchors.centerIn: parent; size: 32 }
            }
        }
        Item {
            id: side
            anchors { right: parent.right; rightMargin: 24; top: parent.top; bottom: parent.bottom; bottomMargin: Theme.lip }
            width: cell.compact ? 224 : 252

            Row {
                anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 28 }
                spacing: 12

                RewardSlot { id: firstReward }
                RewardSlot { id: secondReward }
            }
            Item {
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom; bottomMargin: 26 }
                height: 112

                PrimaryButton { id: claimButton; anchors.fill: parent; key: "General/achievement_claim"; size: 40; visible: false }
                Button { id: playActionButton; anchors.fill: parent; glyph: cell.compact ? "" : "play_arrow"; key: "General/achievement_play"; size: 40; visible: false }
                Button {
                    id: actionButton
                    anchors.fill: parent
                    visible: false

                    Label { id: actionButtonText; anchors { fill: parent; margins: 18; bottomMargin: 18 + Theme.lip } size: 38; horizontalAlignment: Text.AlignHCenter }
                }
                Button {
                    id: rvActionButton
                    anchors.fill: parent
                    color: Theme.magic
                    glyph: "smart_display"
                    visible: false

                    Label { id: rvAmountText; anchors { right: parent.right; rightMargin: 24; verticalCenter: parent.verticalCenter; verticalCenterOffset: -Theme.lip / 2 } size: 38 }
                }
                Chip {
                    id: doneChip
                    anchors.centerIn: parent
                    height: 72
                    color: Theme.go
                    visible: false

                    Glyph { anchors.verticalCenter: parent.verticalCenter; size: 44; text: "check_circle" }
                    Label { anchors.verticalCenter: parent.verticalCenter; key: "General/achievement_done"; size: 36 }
                }
            }
        }
        Rectangle {
            id: cooldown
            anchors { fill: parent; bottomMargin: Theme.lip }
            radius: card.radius
            color: Qt.tint(Theme.white, Qt.alpha(Theme.mist, 0.85))
            visible: false

            readonly property bool solid: true
            readonly property bool light: true

            Row {
                anchors.centerIn: parent
                spacing: 20

                Glyph { anchors.verticalCenter: parent.verticalCenter; size: 72; text: "hourglass_top"; color: Theme.softInk }
                Label { anchors.verticalCenter: parent.verticalCenter; width: Math.min(implicitWidth, card.width - 200); key: "General/daily_goal_cooldown"; size: 40; soft: true }
            }
        }
        Badge { id: newBadge; anchors { left: parent.left; leftMargin: 12; top: parent.top; topMargin: -14 } key: "General/new"; color: Theme.warm; visible: false }
    }
}
