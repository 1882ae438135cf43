import Kit
import "../Widgets"

// One rung of the ladder. Only the next rung holds the button that claims it.
Item {
    width: parent ? parent.width : 800
    height: 190

    Script {
        property list<Item> rankLabels: [lockedRank, activeRank, grantedRank]
        property list<Item> rewards: [firstReward, secondReward]

        name: "AdLadderCell"
    }

    StateSwitch { id: costSwitch; cases: ({ free: [freeTag], w2e: [videoTag] }) }

    Slab {
        id: lockedBackground

        anchors.fill: parent
        color: Theme.sand

        Label { id: lockedRank; x: 30; anchors.verticalCenter: parent.verticalCenter; width: 80; size: Theme.heading; color: Theme.softInk; horizontalAlignment: Text.AlignHCenter }
        Glyph { anchors { right: parent.right; rightMargin: 40; verticalCenter: parent.verticalCenter } size: 60; color: Theme.softInk; text: "lock" }
    }

    Slab {
        id: grantedBackground

        anchors.fill: parent
        color: Theme.mist

        Label { id: grantedRank; x: 30; anchors.verticalCenter: parent.verticalCenter; width: 80; size: Theme.heading; color: Theme.softInk; horizontalAlignment: Text.AlignHCenter }
        Row {
            anchors { right: parent.right; rightMargin: 36; verticalCenter: parent.verticalCenter }
            spacing: 8

            Glyph { anchors.verticalCenter: parent.verticalCenter; size: 56; color: Theme.go; text: "check_circle" }
            Label { anchors.verticalCenter: parent.verticalCenter; size: Theme.caption; color: Theme.softInk; key: "General/ad_ladder_claimed" }
        }
    }

    Slab {
        id: activeBackground

        anchors.fill: parent
        color: Theme.white

        Label { id: activeRank; x: 30; anchors.verticalCenter: parent.verticalCenter; width: 80; size: Theme.heading; color: Theme.ink; horizontalAlignment: Text.AlignHCenter }
        Button {
            id: watchButton

            anchors { right: parent.right; rightMargin: 24; verticalCenter: parent.verticalCenter; verticalCenterOffset: -6 }
            width: 300
            height: Theme.touch
            color: freeTag.visible ? Theme.go : Theme.magic
            glyph: freeTag.visible ? "redeem" : "smart_display"
            key: freeTag.visible ? "General/ad_ladder_claim" : "General/watch_video"
        }
    }

    Row {
        anchors { left: parent.left; leftMargin: 130; verticalCenter: parent.verticalCenter; verticalCenterOffset: -6 }
        spacing: 24

        RewardLineItem { id: firstReward; size: 72 }
        RewardLineItem { id: secondReward; size: 72 }
    }

    Badge { id: freeTag; x: 120; y: -10; color: Theme.go; key: "General/ad_ladder_free" }
    Item { id: videoTag }
}
