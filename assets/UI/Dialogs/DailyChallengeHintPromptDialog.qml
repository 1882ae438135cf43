import Kit
import "../Widgets"

// Offered to a player who leaves the daily challenge: a hint instead of giving up.
DialogFrame {
    titleKey: "General/daily_challenge_hint_prompt_title"

    Script { name: "DailyChallengeHintPromptDialog"; property Item rvHintButton: video; property Item rvHintTap: video.ready }
    StateSwitch { id: stateSwitch; cases: ({ "default": [], meta: [] }) }

    Icon { size: 220; emoji: "💡" }
    Body { key: stateSwitch.current === "meta" ? "General/daily_challenge_hint_prompt_body_meta" : "General/daily_challenge_hint_prompt_body" }

    RewardedVideoButton { id: video; width: 620; key: "General/daily_challenge_hint_prompt_video" }
    PrimaryButton {
        id: paidHintButton
        width: 620
        glyph: "lightbulb"
        key: "General/daily_challenge_hint_prompt_paid"

        Panel {
            anchors { right: parent.right; rightMargin: -30 }
            y: -30
            width: costRow.width + 2 * Theme.gap
            height: 68
            radius: height / 2
            color: Theme.night

            Row {
                id: costRow
                anchors.centerIn: parent
                spacing: 8

                Icon { anchors.verticalCenter: parent.verticalCenter; size: 50; emoji: "💎" }
                Label { id: paidHintCost; anchors.verticalCenter: parent.verticalCenter; size: 36 }
            }
        }
    }
    Button { id: surrenderButton; width: 620; key: "General/daily_challenge_hint_prompt_give_up" }
}
