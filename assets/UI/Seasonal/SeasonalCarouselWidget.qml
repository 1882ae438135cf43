import QtQuick

// Winter Glow in the lobby's carousel: a chest that is ready opens where it is.
SeasonalWidget {
    claimFlow: "carousel"
    chestSize: 72
    compact: true
}
