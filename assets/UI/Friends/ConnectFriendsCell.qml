import Kit

Item {
    height: connectButton.height

    Script { name: "LobbyFacebookItem" }
    Button { id: connectButton; x: Theme.margin; width: parent.width - 2 * Theme.margin; glyph: "group_add"; key: "General/friends_connect" }
}
