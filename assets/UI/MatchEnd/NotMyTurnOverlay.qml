import Kit

// The screen gives it its place, at least 520 high.
Item {
    id: overlay

    visible: false
    implicitWidth: 1080
    implicitHeight: 520

    Script { name: "NotMyTurnOverlay"; property real cellSize: 300; property real waitingRvSize: 300 }
    Component { id: scrollerItemTemplate; WaitingCard {} }
    Component { id: waitingRvTemplate; WaitingCard { isVideo: true } }

    NumberAnimation on opacity { running: overlay.visible; from: 0; to: 1; duration: 250 }

    Item {
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        height: 520

        Heading { x: Theme.margin; width: homeButton.x - x - Theme.gap; height: homeButton.height; size: 48; key: "General/waiting_title" }
        Button { id: homeButton; x: parent.width - width - Theme.margin; width: Math.min(380, Math.max(280, naturalWidth)); height: Theme.touch; glyph: "home"; key: "General/match_end_home"; Highlightable { key: "NotMyTurnHomeButton" } }
        RecyclingList { id: scroller; y: 130; width: parent.width; height: 390; horizontal: true; padding: Theme.margin }
    }
}
