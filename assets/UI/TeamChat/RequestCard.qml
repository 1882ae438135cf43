import Kit

// The card of a help request: the poster's picture and name, what is asked, and how many have answered. The cells
// of my own and of a team-mate's request put their buttons on the right.
Slab {
    id: card

    property real trailingWidth: 0
    readonly property alias profilePicture: profilePicture
    readonly property alias screenNameLabel: screenNameLabel
    readonly property alias requestTypeLabel: requestTypeLabel
    readonly property alias requestDescLabel: requestDescLabel
    readonly property alias progressLabel: progressLabel
    readonly property alias fillBar: fillBar

    anchors { fill: parent; leftMargin: Theme.margin; rightMargin: Theme.margin }
    color: Theme.cream
    radius: Theme.smallCorner

    ChatPicture { id: profilePicture; x: 24; y: 24 }
    Label {
        id: screenNameLabel
        anchors { left: profilePicture.right; leftMargin: 20; right: parent.right; rightMargin: 24 + card.trailingWidth; top: parent.top; topMargin: 18 }
        height: 44
        size: Theme.caption
        soft: true
    }
    Label {
        id: requestTypeLabel
        anchors { left: screenNameLabel.left; right: screenNameLabel.right; top: screenNameLabel.bottom }
        height: 54
        size: 44
    }
    Label {
        id: requestDescLabel
        anchors { left: parent.left; leftMargin: 24; right: parent.right; rightMargin: 24 + card.trailingWidth; top: profilePicture.bottom; topMargin: 12 }
        height: 84
        size: Theme.caption
        soft: true
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        fontSizeMode: Text.VerticalFit
        verticalAlignment: Text.AlignTop
    }
    ProgressBar {
        id: fillBar
        anchors { left: parent.left; leftMargin: 24; right: progressLabel.left; rightMargin: 16; bottom: parent.bottom; bottomMargin: 30 }
        height: 36
    }
    Label {
        id: progressLabel
        anchors { right: parent.right; rightMargin: 24 + card.trailingWidth; verticalCenter: fillBar.verticalCenter }
        width: 120
        height: 48
        size: Theme.caption
        horizontalAlignment: Text.AlignRight
    }
}
