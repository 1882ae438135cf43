import QtQuick

// Winter Glow at the end of a match.
SeasonalWidget {
    width: 1008
    height: 300
    // Smaller where the buttons below leave less room, as beside the duel journey's invitation.
    scale: parent && parent.height > 0 ? Math.min(1, parent.height / height) : 1
    transformOrigin: Item.Top
    claimFlow: "matchEnd"
    chestSize: 80
    compact: true
}
