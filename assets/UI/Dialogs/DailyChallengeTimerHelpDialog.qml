import Kit

// The help of the calendar form: the daily puzzle, and the times that earn its stars.
DialogFrame {
    titleKey: "General/daily_challenge_help_title"

    component StarLine: Panel {
        property int stars: 1
        property alias label: time

        width: 640
        height: 110
        color: Theme.sand

        Row {
            x: Theme.gap
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6

            Repeater { model: 3; Icon { required property int index; size: 64; emoji: "⭐"; opacity: index < stars ? 1 : 0.2 } }
        }
        Label { id: time; anchors { right: parent.right; rightMargin: Theme.margin; verticalCenter: parent.verticalCenter } size: 48 }
    }

    Script {
        name: "DailyChallengeHelpDialog"
        property Item threeStarTime: three.label
        property Item twoStarTime: two.label
        property Item oneStarTime: one.label
    }
    Body { key: "General/daily_challenge_help_body" }
    Body { key: "General/daily_challenge_timer_help_body"; size: Theme.caption; soft: true }
    Stack {
        spacing: 14

        StarLine { id: three; stars: 3 }
        StarLine { id: two; stars: 2 }
        StarLine { id: one; stars: 1 }
    }
    PrimaryButton { id: okButton; key: "General/help_got_it" }
}
