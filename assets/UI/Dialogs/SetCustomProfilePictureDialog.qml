import Kit

DialogFrame {
    titleKey: "General/custom_picture_title"

    Script { name: "SetCustomProfilePictureDialog" }
    Avatar { size: 240; emoji: "📷" }
    Body { key: "General/custom_picture_body" }
}
