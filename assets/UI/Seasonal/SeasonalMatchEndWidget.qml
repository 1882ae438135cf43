import QtQuick

// Winter Glow at the end of a match.
SeasonalWidget {
    width: 1008
    height: 300
    claimFlow: "matchEnd"
    chestSize: 80
    compact: true
}
