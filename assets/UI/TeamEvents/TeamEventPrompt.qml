import Kit
import "../Events"

// A running team event of either kind: what it is, the time to its end, and a button into its screen.
DialogFrame {
    id: frame

    titleKey: eventTypeSwitch.current === "treasure" ? "General/team_event_treasure_name" : "General/team_event_high_score_name"
    ribbonColor: eventTypeSwitch.current === "treasure" ? Theme.tripleLetter : Theme.warm

    Script { name: "TeamEventPromptDialog" }
    StateSwitch { id: eventTypeSwitch; cases: ({ high_score: [highScoreIcon, highScoreBody], treasure: [treasureIcon, treasureBody] }) }
    Item {
        width: parent.width
        height: 260

        Icon { id: highScoreIcon; anchors.centerIn: parent; size: 260; source: "UI/Events/ScoreIcons/HighScoreEventScoreIcon" }
        Icon { id: treasureIcon; anchors.centerIn: parent; size: 260; source: "UI/Chests/gold" }
    }
    Body { id: highScoreBody; key: "General/team_event_prompt_high_score_body" }
    Body { id: treasureBody; key: "General/team_event_prompt_treasure_body" }
    Item {
        width: parent.width
        height: 70

        Row {
            anchors.centerIn: parent
            spacing: 12

            Caption { id: endsInLabel; anchors.verticalCenter: parent.verticalCenter; key: "General/event_ends_in" }
            Label { id: timerLabel; anchors.verticalCenter: parent.verticalCenter; size: Theme.body }
        }
    }
    PrimaryButton { id: playNowButton; key: "General/team_event_prompt_play" }
}
