import Kit

DialogFrame {
    titleKey: "General/join_team_prompt_title"

    Script { name: "JoinTeamPromptDialog" }
    Row {
        spacing: -24

        Repeater { model: ["🦦", "🐸", "🐢"]; Avatar { required property string modelData; size: 200; emoji: modelData } }
    }
    Body { key: "General/join_team_prompt_body" }
    PrimaryButton { id: joinButton; key: "General/join_team_prompt_button" }
}
