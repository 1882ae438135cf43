import QtQuick

// Winter Glow's cell in the achievements tab, whose own flow opens its chests.
SeasonalWidget {
    claimFlow: "list"
    chestSize: 100
}
