import Kit

// Stands in for a full-screen ad on the desktop.
Rectangle {
    readonly property bool solid: true

    anchors.fill: parent
    color: Theme.night

    Script { name: "PlaceholderForm" }
    GlyphButton { id: declineButton; x: parent.width - width - Theme.margin; y: Theme.margin; glyph: "close" }
    Stack {
        anchors.centerIn: parent
        width: 860
        spacing: 2 * Theme.gap

        Icon { emoji: "📺"; size: 160 }
        Body { key: "System/placeholder_ad_title"; size: Theme.title }
        Body { key: "System/placeholder_ad_body"; soft: true }
        Button { id: acceptButton; key: "System/placeholder_ad_finish"; width: 620; color: Theme.go }
    }
}
