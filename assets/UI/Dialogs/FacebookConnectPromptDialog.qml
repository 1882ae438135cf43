import Kit

DialogFrame {
    Script { name: "FacebookConnectPromptDialog" }
    Row {
        id: profilePictures
        spacing: -16

        Avatar { size: 190; emoji: "🦊" }
        Avatar { size: 190; emoji: "🐼" }
        Avatar { size: 190; emoji: "🦉" }
        Avatar { size: 190; emoji: "🐰" }
    }
    Body { id: bodyText }
    PrimaryButton { id: okButton; key: "General/fbc_connect" }
}
