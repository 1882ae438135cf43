import Kit

// One reward of an achievement's tier. Its script is an `AchievementUIRewardItem`.
Panel {
    id: slot

    property bool includeX: true

    width: 118
    height: 64
    radius: height / 2

    Script { name: "AchievementUIRewardItem"; property bool includeX: slot.includeX }
    Row {
        anchors.centerIn: parent
        spacing: 6

        Icon { id: rewardIcon; anchors.verticalCenter: parent.verticalCenter; size: 44 }
        Label { id: rewardAmount; anchors.verticalCenter: parent.verticalCenter; size: 30 }
    }
}
