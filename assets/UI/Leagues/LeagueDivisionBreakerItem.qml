import Kit

// The line between two tiers in the list of divisions. Its script is a `LeagueDivisionBreakerItem`.
Item {
    width: parent ? parent.width : 820
    height: 60

    Script { name: "LeagueDivisionBreakerItem" }
    Glyph { anchors.centerIn: parent; size: 52; text: "keyboard_double_arrow_up"; color: Theme.mist }
}
