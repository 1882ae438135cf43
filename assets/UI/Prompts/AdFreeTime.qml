import Kit

// The ad-free time that the player has left, on the home tab.
Panel {
    visible: false
    width: noAdsTimerLabel.width + 120
    height: 76

    Icon { x: 20; anchors.verticalCenter: parent.verticalCenter; size: 52; source: "UI/Icons/Resource/AdFreeIcon" }
    Label { id: noAdsTimerLabel; x: 88; anchors.verticalCenter: parent.verticalCenter; size: Theme.caption }
}
