import Kit

// One booster tier as a card: its extra points and how long they last, then to buy (coins or a video), running with
// its time left, used, or locked until the tier below has run. Embedded in the league dialog it is a strip with a way
// to the other tiers. Its script is a `LeagueBoosterTier`.
Slab {
    id: card

    property bool embedded: false

    width: 360
    height: embedded ? 170 : 560
    color: stateSwitch.current === "Active" ? Theme.gold : stateSwitch.current === "Lock" || stateSwitch.current === "Inactive" ? Theme.mist : Theme.cream

    Script {
        name: "LeagueBoosterTier"

        property list<Item> percentLabel: [percentLabel]
        property list<Item> timeAmountLabel: [timeAmountLabel]
        property list<Item> timeUnitLabel: [timeUnitLabel]
        property list<Item> coinCostLabel: [coinCostLabel]
    }
    StateSwitch { id: stateSwitch; cases: ({ Active: activeState, Buy: buyState, Lock: lockState, Inactive: inactiveState }) }
    StateSwitch { id: buyStateSwitch; cases: ({ w2e: watchButton, coin: coinBuyButton }) }

    // What the tier gives: "+50%" for "2 hours".
    Item {
        id: summary

        x: card.embedded ? Theme.gap : 0
        y: card.embedded ? 0 : 24
        width: card.embedded ? 300 : card.width
        height: card.embedded ? card.height - Theme.lip : 200

        Row {
            id: boostRow
            anchors { horizontalCenter: card.embedded ? undefined : parent.horizontalCenter; left: card.embedded ? parent.left : undefined; top: parent.top; topMargin: card.embedded ? 18 : 0 }
            spacing: 8

            Glyph { anchors.verticalCenter: parent.verticalCenter; size: 60; text: "bolt"; color: Theme.warm }
            Title { id: percentLabel; anchors.verticalCenter: parent.verticalCenter; size: card.embedded ? 60 : Theme.title; color: Theme.ink }
        }
        Row {
            anchors { horizontalCenter: card.embedded ? undefined : parent.horizontalCenter; left: card.embedded ? parent.left : undefined; top: boostRow.bottom; topMargin: 4 }
            spacing: 8

            Glyph { anchors.verticalCenter: parent.verticalCenter; size: 44; text: "timer"; color: Theme.softInk }
            Label { id: timeAmountLabel; anchors.verticalCenter: parent.verticalCenter; size: 40; color: Theme.ink }
            Label { id: timeUnitLabel; anchors.verticalCenter: parent.verticalCenter; size: 40; color: Theme.ink }
        }
    }

    // The card's state: where it differs between the strip and the card.
    Item {
        id: stateArea

        x: card.embedded ? summary.x + summary.width + 12 : Theme.gap
        y: card.embedded ? 0 : 240
        width: card.embedded ? card.width - x - (getMoreButton.visible ? getMoreButton.width + 2 * Theme.gap : Theme.gap) : card.width - 2 * Theme.gap
        height: card.embedded ? card.height - Theme.lip : card.height - y - Theme.lip - Theme.gap

        Item {
            id: buyState
            anchors.fill: parent

            Button {
                id: coinBuyButton
                anchors.centerIn: parent
                width: Math.min(parent.width, 300)
                height: 120
                color: Theme.go
                emoji: "🪙"
                size: 36
                text: coinCostLabel.text

                Label { id: coinCostLabel; visible: false }
            }
            Button {
                id: watchButton
                anchors.centerIn: parent
                width: Math.min(parent.width, 300)
                height: 120
                color: Theme.magic
                glyph: "smart_display"
                size: 36
                key: "General/leagues_booster_watch"

            }
        }
        Column {
            id: activeState
            anchors.centerIn: parent
            spacing: 4

            Label { anchors.horizontalCenter: parent.horizontalCenter; key: "General/leagues_booster_active"; size: 36; color: Theme.ink }
            Label { id: timeLeftLabel; anchors.horizontalCenter: parent.horizontalCenter; size: 44; color: Theme.ink }
        }
        Column {
            id: lockState
            anchors.centerIn: parent
            width: parent.width
            spacing: 4

            Glyph { anchors.horizontalCenter: parent.horizontalCenter; size: 56; text: "lock"; color: Theme.softInk }
            Body { id: lockedLabel; size: 32; soft: true; maximumLineCount: 3 }
        }
        Column {
            id: inactiveState
            anchors.centerIn: parent
            spacing: 4

            Glyph { anchors.horizontalCenter: parent.horizontalCenter; size: 56; text: "check_circle"; color: Theme.go }
            Label { anchors.horizontalCenter: parent.horizontalCenter; key: "General/leagues_booster_used"; size: 34; soft: true }
        }
    }
    RoundButton {
        id: getMoreButton
        anchors { right: parent.right; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter; verticalCenterOffset: -Theme.lip / 2 }
        visible: card.embedded
        glyph: "add"
        color: Theme.warm
    }
}
