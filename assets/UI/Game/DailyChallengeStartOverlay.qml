import Kit

// The day's card, shown as the screen opens: a calendar day, or the day of the streak.
Item {
    id: overlay

    readonly property alias dayLabel: dailyStartDay
    readonly property alias monthLabel: dailyStartMonth

    anchors.fill: parent
    visible: false

    Scrim { }
    Slab {
        anchors.centerIn: parent
        width: 520
        height: 580
        lip: 18
        radius: Theme.largeCorner
        color: Theme.cream

        NumberAnimation on scale { running: overlay.visible; from: 0.3; to: 1; duration: 350; easing.type: Easing.OutBack }

        RoundedRectangle {
            width: parent.width
            height: 150
            radius: Theme.largeCorner
            color: Theme.warm

            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: Theme.largeCorner; color: Theme.warm }
            Label { id: dailyStartMonth; anchors { fill: parent; margins: Theme.gap } size: 64; horizontalAlignment: Text.AlignHCenter; color: Theme.white }
        }
        Label { id: dailyStartDay; anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 150 } width: 440; height: 300; size: 230; horizontalAlignment: Text.AlignHCenter; color: Theme.ink }
        Label { anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 40 } width: 440; horizontalAlignment: Text.AlignHCenter; key: "General/daily_challenge_title"; size: 44; color: Theme.softInk }
    }
}
