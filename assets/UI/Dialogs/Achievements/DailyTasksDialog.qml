import Kit
import "../../Achievements"
import "../../Lobby"

// The day's tasks, the bar over those done, the time until new ones, and the gold chest once all are done.
DialogFrame {
    id: frame

    titleKey: "General/daily_tasks_title"
    ribbonColor: Theme.warm
    spacing: Theme.gap
    panel.width: 1040

    Script {
        name: "DailyTasksDialog"
        property list<Item> dailyUis: [firstTask, secondTask, thirdTask]
        property Item dooberXpTo: taskProgressBar
    }
    StateSwitch { id: taskClaimState; cases: ({ claim: [claimGroupButton, chestGlow], not_claim: chestHint }) }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: Theme.gap

        Chip {
            id: timerContainer
            anchors.verticalCenter: parent.verticalCenter
            height: 60
            color: Theme.calm

            Label { anchors.verticalCenter: parent.verticalCenter; key: "General/daily_tasks_next"; size: 30 }
            Label { id: timerText; anchors.verticalCenter: parent.verticalCenter; size: 30 }
        }
    }
    Item {
        width: parent.width
        height: 56

        ProgressBar { id: taskProgressBar; anchors.fill: parent; fillColor: Theme.gold }
        Label { id: taskProgressText; anchors.centerIn: parent; size: 34 }
    }
    Label { id: completedHeader; width: parent.width; horizontalAlignment: Text.AlignHCenter; key: "General/daily_tasks_keep_going"; size: 38; visible: false }
    Label { id: allCompletedHeader; width: parent.width; horizontalAlignment: Text.AlignHCenter; key: "General/daily_tasks_all_done"; size: 38; visible: false }
    ScrollView {
        id: scrollRect
        width: parent.width
        height: 3 * 260
        spacing: 0

        AchievementCell { id: firstTask; daily: true; compact: true; inset: 0; skipChestReward: true }
        AchievementCell { id: secondTask; daily: true; compact: true; inset: 0; skipChestReward: true }
        AchievementCell { id: thirdTask; daily: true; compact: true; inset: 0; skipChestReward: true }
    }
    Item {
        width: parent.width
        height: 190

        RoundedRectangle { id: chestGlow; anchors.centerIn: chest; width: 200; height: 200; radius: 100; color: Qt.alpha(Theme.gold, 0.45) }
        Icon { id: chest; x: 40; anchors.verticalCenter: parent.verticalCenter; size: 170; source: "UI/Chests/gold" }
        PrimaryButton { id: claimGroupButton; anchors { left: chest.right; leftMargin: 40; right: parent.right; verticalCenter: parent.verticalCenter } glyph: "redeem"; key: "General/daily_tasks_claim" }
        Caption { id: chestHint; anchors { left: chest.right; leftMargin: 40; right: parent.right; verticalCenter: parent.verticalCenter } wrapMode: Text.WordWrap; maximumLineCount: 2; fontSizeMode: Text.FixedSize; height: 100; key: "General/daily_tasks_chest" }
    }
}
