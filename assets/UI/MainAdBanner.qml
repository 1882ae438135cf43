import Kit

// The banner itself is drawn by the ad SDK.
Item {
    anchors.fill: parent

    Script { name: "MainAdBanner" }
}
