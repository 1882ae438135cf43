import Kit

// A note of the game itself, drawn as team news with the game's own mark.
ChatMessageTeamUpdate {
    glyph: "info"
}
