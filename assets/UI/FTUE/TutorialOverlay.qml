import Kit

Item {
    id: overlay

    anchors.fill: parent

    Script { name: "TutorialOverlay" }
    Item {
        id: narrativeLayouts
        anchors.fill: parent

        SpeechBubble { layoutName: "Center"; portrait: 340; y: (overlay.height - height) / 2 }
        SpeechBubble { layoutName: "TopCenter"; y: 150 }
        SpeechBubble { layoutName: "TopCenterWide"; y: 40; width: overlay.width - Theme.margin }
        SpeechBubble { layoutName: "BottomCenter"; y: overlay.height - height - 150 }
    }
    Item {
        id: gestures
        anchors.fill: parent

        Gesture { gestureName: "tap" }
        Gesture { gestureName: "tap_from_above"; fromAbove: true }
    }
}
