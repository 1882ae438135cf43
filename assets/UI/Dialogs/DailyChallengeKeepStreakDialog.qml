import Kit
import "../Rewards"
import "../Widgets"

DialogFrame {
    titleKey: "General/daily_keep_streak_title"
    ribbonColor: Theme.warm

    Script {
        name: "DailyChallengeKeepStreakDialog"
        property list<Item> streakText: [streakLabel]
        property list<Item> coinCostText: [buyButton.costLabel]
        property list<Item> daysAwayText: [daysAwayLabel]
        property Item coinButtonContainer: buyButton
        property Item rvButtonContainer: video
        property Item videoButton: video.ready
    }
    StateSwitch { id: metaSwitch; cases: ({ meta: calendarMark, no_meta: [] }) }

    Item {
        width: 320
        height: 320

        Icon { anchors.fill: parent; size: 320; source: "UI/Art/Flame" }
        Icon { id: calendarMark; anchors { right: parent.right; bottom: parent.bottom } size: 110; emoji: "🗓️" }
    }
    Heading { id: streakLabel; width: 600; horizontalAlignment: Text.AlignHCenter }
    Body { width: 760; key: "General/daily_keep_streak_body" }
    Panel {
        width: 760
        height: 96

        Row {
            anchors.centerIn: parent
            spacing: 16

            Icon { anchors.verticalCenter: parent.verticalCenter; size: 60; emoji: "🎁" }
            Label { id: daysAwayLabel; anchors.verticalCenter: parent.verticalCenter; width: 600; size: Theme.caption; soft: true }
        }
    }
    KeepStreakButton { id: buyButton; width: 680 }
    RewardedVideoButton { id: video; width: 680 }
    Button { id: declineButton; width: 680; height: Theme.touch; key: "General/start_from_zero" }
}
