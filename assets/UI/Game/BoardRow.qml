import Kit

Item {
    id: row

    property bool mine: false
    property bool daily: false
    property string myScoreText
    property string theirScoreText
    // "myScore", "placeScore", "challengePlaceScore", "challengeScored" or ""
    property string myScoreState

    // The score of the side on show is the large one, over the place of the button that places it; the other stands
    // apart from both at the row's right edge, so that three figures beside three figures keep a gap.
    readonly property real ownX: 794
    readonly property real ownWidth: 110
    readonly property real otherX: 916
    readonly property real otherWidth: 80

    component Score: Label {
        id: score

        required property bool own

        anchors.verticalCenter: parent.verticalCenter
        x: own ? row.ownX : row.otherX
        width: own ? row.ownWidth : row.otherWidth
        size: own ? Theme.heading : 40
        horizontalAlignment: Text.AlignHCenter

        Animator {
            Clip {
                NumberAnimation { target: score; property: "scale"; from: 0; to: 1.7; duration: 260; easing.type: Easing.OutCubic }
                NumberAnimation { target: score; property: "scale"; to: 1; duration: 380; easing.type: Easing.OutBounce }
            }
        }
    }

    Script { name: "GameboardWordSlot" }
    Row {
        id: cells
        x: Theme.gap
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6

        Repeater { model: 7; BoardCell {} }
    }
    RoundedRectangle {
        id: wordOverlay
        anchors { fill: cells; margins: -10 }
        opacity: 0
        radius: Theme.smallCorner
        color: Qt.alpha(Theme.cream, 0.35)
        border { width: 6; color: Theme.gold }

        Animator {
            Clip {
                NumberAnimation { target: wordOverlay; property: "opacity"; from: 0; to: 1; duration: 250 }
                NumberAnimation { target: wordOverlay; property: "opacity"; to: 0; duration: 1000; easing.type: Easing.InQuad }
            }
        }
    }
    Score { id: myScore; own: row.mine; visible: row.myScoreState === "myScore"; color: Theme.gold; text: row.myScoreText }
    Score { id: theirScore; own: !row.mine; visible: !row.daily; color: own ? Theme.white : Theme.mist; text: row.theirScoreText }
    Glyph { x: row.ownX + (row.ownWidth - width) / 2; anchors.verticalCenter: parent.verticalCenter; visible: row.myScoreState === "challengeScored"; size: 72; text: "check_circle"; color: Theme.gold }
    Pressable {
        id: placeScoreButton
        x: row.ownX
        anchors.verticalCenter: parent.verticalCenter
        width: row.ownWidth
        height: 124
        visible: row.myScoreState === "placeScore" || row.myScoreState === "challengePlaceScore"
        pressedScale: 1

        Highlightable { key: "PlaceScoreButton"; dupeIsError: false }
        NumberAnimation on scale { running: placeScoreButton.visible; alwaysRunToEnd: true; from: 0.6; to: 1; duration: 180; easing.type: Easing.OutBack }
        Slab {
            anchors { fill: parent; margins: 4; topMargin: 8; bottomMargin: 8 }
            radius: Theme.smallCorner
            color: Theme.go
            sunk: placeScoreButton.pressed

            Label { anchors { fill: parent; margins: 6 } visible: !row.daily; horizontalAlignment: Text.AlignHCenter; text: "+" + row.myScoreText }
            Glyph { anchors.centerIn: parent; visible: row.daily; text: "check" }
        }
    }
}
