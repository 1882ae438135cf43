import Kit

// The player's ad-skip tickets; a tap opens the ticket shop. It is narrow, for it shares the top bar with the coins
// and the collection level.
ResourceWidget {
    script: "ResourceSkipItWidget"
    implicitWidth: 150
    tappable: true
}
