import Kit

// Tells a player without ad-skip tickets that they skip the video.
Row {
    spacing: 14

    Picture { anchors.verticalCenter: parent.verticalCenter; width: 56; height: 56; emoji: "🎟️" }
    Caption { anchors.verticalCenter: parent.verticalCenter; width: Math.min(implicitWidth, 700); key: "General/prize_wheel_skip_its" }
}
