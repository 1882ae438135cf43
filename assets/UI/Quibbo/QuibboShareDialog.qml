import Kit

DialogFrame {
    titleKey: "General/quibbo_share"

    Script { name: "QuibboShareDialog" }
    Body { key: "General/quibbo_share_body" }
    PrimaryButton { id: copyButton; width: 620; glyph: "content_copy"; key: "General/quibbo_share_copy" }
    Button { id: textButton; width: 620; glyph: "sms"; key: "General/share_dialog_text" }
    Button { id: emailButton; width: 620; glyph: "mail"; key: "General/share_dialog_email" }
    Button { id: moreButton; width: 620; glyph: "share"; key: "General/share_dialog_more" }
}
