import Kit

DialogFrame {
    titleKey: "General/share_dialog_title"

    Script { name: "ShareDialog" }
    Body { key: "General/share_dialog_body" }
    PrimaryButton { id: textButton; width: 620; glyph: "sms"; key: "General/share_dialog_text" }
    Button { id: emailButton; width: 620; glyph: "mail"; key: "General/share_dialog_email" }
    Button { id: moreButton; width: 620; glyph: "share"; key: "General/share_dialog_more" }
}
