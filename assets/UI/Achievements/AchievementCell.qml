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
    // For half a row, as the goals after a match: the name runs across the card beside a small icon, and the goal's
    // text, its progress and its rewards share what the button leaves below it.
    property bool narrow: false
    property bool skipChestReward: false
    property real inset: Theme.margin

    width: parent ? parent.width : 1080
    height: narrow ? 258 : compact ? 260 : 300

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

        anchors { fill: parent; leftMargin: cell.inset; rightMargin: cell.inset; topMargin: cell.narrow ? 4 : 6; bottomMargin: cell.narrow ? 4 : 6 }
        color: Theme.white

        RoundedRectangle { id: glow; anchors { fill: parent; bottomMargin: Theme.lip } radius: card.radius; color: Qt.alpha(Theme.gold, 0.18); border { width: 6; color: Theme.gold } visible: false }
        RoundedRectangle { id: doneTint; anchors { fill: parent; bottomMargin: Theme.lip } radius: card.radius; color: Qt.alpha(Theme.mist, 0.45); visible: false }
        Panel {
            id: dooberFrom
            x: cell.narrow ? 20 : 28
            y: 14
            anchors.verticalCenter: cell.narrow ? undefined : parent.verticalCenter
            anchors.verticalCenterOffset: -Theme.lip / 2
            width: cell.narrow ? 56 : cell.compact ? 116 : 150
            height: width
            radius: cell.narrow ? 20 : Theme.corner

            Icon { id: iconImage; anchors.centerIn: parent; size: parent.width * 0.67 }
        }
        Column {
            id: texts
            anchors {
                left: cell.narrow ? parent.left : dooberFrom.right; leftMargin: cell.narrow ? 20 : 28
                right: side.left; rightMargin: cell.narrow ? 16 : 20
                top: cell.narrow ? parent.top : undefined; topMargin: 14
                verticalCenter: cell.narrow ? undefined : parent.verticalCenter; verticalCenterOffset: -Theme.lip / 2
            }
            spacing: cell.narrow ? 6 : 8

            // When narrow, beside the icon and as wide as the card, but for the "new" mark on its corner.
            Label {
                id: nameText
                width: cell.narrow ? card.width - 40 : parent.width
                height: cell.narrow ? dooberFrom.height : implicitHeight
                // Clear of the "new" mark, which runs longer than the name's inset in some languages.
                leftPadding: cell.narrow ? dooberFrom.width + 14
                                         : newBadge.visible ? Math.max(0, newBadge.x + newBadge.width + 8 - texts.x) : 0
                rightPadding: cell.narrow && newBadge.visible ? newBadge.width + 4 : 0
                size: 44
            }
            Caption { id: descriptionText; width: parent.width; height: 88; wrapMode: Text.WordWrap; maximumLineCount: 2; fontSizeMode: Text.FixedSize; verticalAlignment: Text.AlignTop }
            Item {
                width: parent.width
                height: cell.narrow ? 56 : 48

                ProgressBar {
                    id: progressBar
                    anchors.verticalCenter: parent.verticalCenter
                    width: cell.narrow ? parent.width - rewards.width - 16 : parent.width
                    height: 48
                    fillColor: Theme.gold
                }
                Label { id: progressText; anchors.centerIn: progressBar; size: 32 }
            }
        }
        // Over the button, or at the end of the progress bar when narrow.
        Row {
            id: rewards
            anchors {
                horizontalCenter: cell.narrow ? undefined : side.horizontalCenter
                top: cell.narrow ? undefined : side.top; topMargin: 28
                right: cell.narrow ? texts.right : undefined
                bottom: cell.narrow ? texts.bottom : undefined
            }
            spacing: cell.narrow ? 8 : 12

            RewardSlot { id: firstReward; width: cell.narrow ? 110 : 118; height: cell.narrow ? 56 : 64 }
            RewardSlot { id: secondReward; width: cell.narrow ? 110 : 118; height: cell.narrow ? 56 : 64 }
        }
        Item {
            id: side
            anchors {
                right: parent.right; rightMargin: cell.narrow ? 20 : 24
                top: parent.top; topMargin: cell.narrow ? texts.y + descriptionText.y : 0
                bottom: parent.bottom; bottomMargin: cell.narrow ? parent.height - texts.y - texts.height : Theme.lip
            }
            width: cell.compact || cell.narrow ? 224 : 252

            Item {
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom; bottomMargin: cell.narrow ? (parent.height - height) / 2 : 26 }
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
        RoundedRectangle {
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
                // Two lines when narrow.
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, card.width - 200)
                    wrapMode: cell.narrow ? Text.WordWrap : Text.NoWrap
                    maximumLineCount: 2
                    fontSizeMode: cell.narrow ? Text.FixedSize : Text.HorizontalFit
                    key: "General/daily_goal_cooldown"
                    size: 40
                    soft: true
                }
            }
        }
        // Clear of the small icon and the name's start when narrow.
        Badge {
            id: newBadge
            anchors {
                left: cell.narrow ? undefined : parent.left; leftMargin: 12
                right: cell.narrow ? parent.right : undefined; rightMargin: 12
                top: parent.top; topMargin: -14
            }
            key: "General/new"
            color: Theme.warm
            visible: false
        }
    }
}
