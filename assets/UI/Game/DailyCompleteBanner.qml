import Kit

// The banner of a finished day: the streak that it made, or in the calendar form the time and its stars.
Item {
    id: banner

    property bool calendar: false
    // The streak, or the time played, and the words under the streak.
    property string text
    property string detail
    property int stars: 0

    visible: false

    Script { name: "GameBanner" }
    Item {
        id: body

        Animator {
            Clip {
                ParallelAnimation {
                    NumberAnimation { target: body; property: "scale"; from: 0.2; to: 1; duration: 350; easing.type: Easing.OutBack }
                    NumberAnimation { target: body; property: "rotation"; from: -16; to: -3; duration: 350; easing.type: Easing.OutBack }
                    NumberAnimation { target: body; property: "opacity"; from: 0; to: 1; duration: 120 }
                }
                PauseAnimation { duration: 1500 }
                ParallelAnimation {
                    NumberAnimation { target: body; property: "scale"; to: 1.25; duration: 200 }
                    NumberAnimation { target: body; property: "opacity"; to: 0; duration: 200 }
                }
            }
        }
        Slab {
            anchors.centerIn: parent
            width: 800
            height: 380
            lip: 16
            radius: Theme.largeCorner
            color: Theme.go

            Column {
                anchors.centerIn: parent
                spacing: 4

                Label { anchors.horizontalCenter: parent.horizontalCenter; size: 56; key: "General/daily_challenge_complete" }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 16

                    Icon { anchors.verticalCenter: parent.verticalCenter; size: 120; emoji: banner.calendar ? "⏱️" : "🔥" }
                    Label { anchors.verticalCenter: parent.verticalCenter; size: 130; text: banner.text }
                }
                Label { anchors.horizontalCenter: parent.horizontalCenter; visible: !banner.calendar; size: 44; text: banner.detail }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    visible: banner.calendar
                    spacing: 12

                    Repeater { model: 3; Icon { required property int index; size: 80; emoji: "⭐"; opacity: index < banner.stars ? 1 : 0.25 } }
                }
            }
            Icon { x: -70; y: -70; size: 150; emoji: "✨" }
            Icon { x: parent.width - 70; y: parent.height - 70; size: 120; emoji: "✨" }
        }
    }
}
