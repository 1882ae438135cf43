import Kit

// The journey's row of the events tab.
Item {
    width: parent ? parent.width : 1080
    height: 270

    Item {
        anchors { fill: parent; leftMargin: Theme.margin; rightMargin: Theme.margin }

        DuelJourneyCard { id: card }
    }
    Script {
        name: "DuelJourneyEventTabItem"
        property Item stateSwitch: card.stateSwitch
        property Item nextTimeLabel: card.nextTimeLabel
        property Item curTimeLabel: card.curTimeLabel
        property Item bossContainer: card.bossContainer
        property Item bodyText: card.bodyText
        property Item goButton: card.goButton
        property Item claimButton: card.claimButton
    }
}
