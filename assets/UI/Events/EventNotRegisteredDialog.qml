import Kit

// An event that I cannot play yet: its picture and rules, and the time to its start or end.
DialogFrame {
    id: frame

    ribbonColor: Theme.calm

    Script {
        name: "EventNotRegisteredDialog"
        property Item headerText: frame.titleLabel
        property Item startingInLabel: startingInTimer.label
        property Item endingInLabel: endingInTimer.label
    }
    Item { id: splashImageContainer; width: 840; height: 360 }
    Body { id: rulesText; size: 40 }
    Item {
        width: parent.width
        height: 70

        EventTimer { id: startingInTimer; anchors.centerIn: parent; key: "General/event_starts_in" }
        EventTimer { id: endingInTimer; anchors.centerIn: parent; key: "General/event_ends_in" }
    }
    PrimaryButton { id: oKButton; key: "General/ok" }
}
