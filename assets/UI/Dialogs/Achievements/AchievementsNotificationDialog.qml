import Kit
import "../../Widgets"

// A card that slides down from the top while the game goes on beneath it.
Item {
    anchors.fill: parent

    Script {
        name: "AchievementsNotificationDialog"

        property real notifStartY: 560
        property real notifOffsetY: -560
        property real notifAnimDuration: 0.4
        property real notifStayDuration: 2.6
        property list<Item> rewardItems: [firstReward, secondReward, thirdReward]
        property list<Item> notifDesc: [description]
    }
    StateSwitch { id: stateSwitch; cases: ({ achievement: achievementTitle, daily_goal: dailyGoalTitle, daily_task: dailyTaskTitle }) }

    Slab {
        id: notifContainer

        anchors { top: parent.top; topMargin: 150; horizontalCenter: parent.horizontalCenter }
        width: parent.width - 2 * Theme.margin
        height: 360

        Row {
            anchors { fill: parent; margins: Theme.gap; bottomMargin: Theme.gap + Theme.lip }
            spacing: Theme.gap

            Item {
                width: 140
                height: parent.height

                Icon { id: notifIcon; anchors.centerIn: parent; size: 140 }
            }
            Stack {
                width: parent.width - 140 - Theme.gap
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6

                Caption { id: achievementTitle; width: parent.width; key: "Achievements/achievement_notice_title"; horizontalAlignment: Text.AlignLeft }
                Caption { id: dailyGoalTitle; width: parent.width; key: "Achievements/daily_goal_notice_title"; horizontalAlignment: Text.AlignLeft }
                Caption { id: dailyTaskTitle; width: parent.width; key: "Achievements/daily_task_notice_title"; horizontalAlignment: Text.AlignLeft }
                Label {
                    id: description

                    width: parent.width
                    height: 104
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    fontSizeMode: Text.Fit
                    horizontalAlignment: Text.AlignLeft
                }
                Item {
                    width: parent.width
                    height: 120

                    Row {
                        spacing: 12

                        GrantCell { id: firstReward; size: 110; includeXInQuantity: true }
                        GrantCell { id: secondReward; size: 110; includeXInQuantity: true }
                        GrantCell { id: thirdReward; size: 110; includeXInQuantity: true }
                    }
                }
            }
        }
    }
}
