import Kit

DialogFrame {
    titleKey: "General/friends_list_limit_title"

    Script { name: "FriendsListLimitDialog" }
    Row {
        spacing: -20

        Repeater { model: ["🦊", "🐸", "🐼", "🦉"]; Avatar { required property string modelData; size: 160; emoji: modelData } }
    }
    Body { id: limitHeader; size: 48 }
    Body { soft: true; key: "General/friends_list_limit_hint" }
    PrimaryButton { id: okButton; key: "General/ok" }
}
