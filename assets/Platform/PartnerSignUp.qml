import Kit

// Stands in for the rewards partner's sign-up page, which a phone would open in its browser.
Rectangle {
    readonly property bool solid: true

    anchors.fill: parent
    color: Theme.night

    Script { name: "PlaceholderForm" }
    Stack {
        anchors.centerIn: parent
        width: 860
        spacing: 2 * Theme.gap

        Icon { emoji: "🎁"; size: 160 }
        Body { key: "System/partner_sign_up_title"; size: Theme.title }
        Body { key: "System/partner_sign_up_body"; soft: true }
        Button { id: acceptButton; key: "System/partner_sign_up_accept"; width: 620; color: Theme.go }
        Button { id: declineButton; key: "System/partner_sign_up_decline"; width: 620 }
    }
}
