import Kit
import "../Rewards"

// One day of the streak's strip: its number, and its reward until it is done.
Item {
    id: node

    readonly property bool today: backgroundStateSwitch.current === "today"

    width: 128
    height: 220

    Script {
        name: "DailyChallengeCompleteOverlayNode"
        property Item resourceRect: resource
    }
    StateSwitch {
        id: stateSwitch
        cases: ({ done: checkMark, resource: resource, league_resource: leagueResource, wood: wood, silver: silver, gold: gold,
                  league_wood: wood, league_silver: silver, league_gold: gold })
    }
    StateSwitch { id: backgroundStateSwitch; cases: ({ today: todayGlow }) }

    RoundedRectangle { id: todayGlow; anchors { fill: parent; margins: -8 } radius: Theme.corner; color: Qt.alpha(Theme.gold, 0.35); border { color: Theme.gold; width: 6 } }
    Caption { id: dayNumber; anchors.horizontalCenter: parent.horizontalCenter; y: 6; size: 30; soft: !node.today }
    Item {
        id: bouncers
        anchors.horizontalCenter: parent.horizontalCenter
        y: 56
        width: 120
        height: 140

        RewardItem { id: resource; anchors.centerIn: parent; size: 118 }
        RewardItem { id: leagueResource; anchors.centerIn: parent; size: 118 }
        Chest { id: wood; anchors.centerIn: parent; size: 120; type: "wood" }
        Chest { id: silver; anchors.centerIn: parent; size: 120; type: "silver" }
        Chest { id: gold; anchors.centerIn: parent; size: 120; type: "gold" }
        RewardItem { id: leagueCupResource; anchors { right: parent.right; bottom: parent.bottom; margins: -20 } size: 70 }
        Item {
            id: checkMark
            anchors.centerIn: parent
            width: 96
            height: 96

            RoundedRectangle { anchors.fill: parent; radius: width / 2; color: Theme.go }
            Glyph { anchors.centerIn: parent; size: 70; text: "check"; color: Theme.white }
        }
    }
}
