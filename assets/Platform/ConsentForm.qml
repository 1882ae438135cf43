import Kit

// Stands in for the consent SDK's form on the desktop.
DialogFrame {
    titleKey: "System/consent_title"
    closable: false

    Script { name: "PlaceholderForm" }
    Body { key: "System/consent_body" }
    Row {
        spacing: Theme.gap

        Button { id: declineButton; key: "System/consent_decline"; width: 400 }
        Button { id: acceptButton; key: "System/consent_accept"; width: 400 }
    }
}
