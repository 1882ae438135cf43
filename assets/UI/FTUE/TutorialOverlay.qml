import Kit

Item {
    id: overlay

    anchors.fill: parent

    Script { name: "TutorialOverlay" }
    Item {
        id: narrativeLayouts
        anchors.fill: parent

        SpeechBubble { layoutName: "Center"; portrait: 340; y: (overlay.height - height) / 2 }
        // Under the header, ending where a bubble of two lines ends: a longer text grows up over the header, so that
        // it never covers what lies below, such as the Zorbick meter of a duel.
        SpeechBubble { layoutName: "TopCenter"; y: Math.max(Theme.gap, 380 - height) }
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
