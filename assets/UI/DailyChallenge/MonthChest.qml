import Kit
import "../Rewards"

// A chest of the month's stars above its threshold: it bounces while it can be claimed, and shows a tick once given.
Item {
    id: monthChest

    property alias type: chest.type
    property alias sliderValue: milestone.sliderValue
    readonly property alias label: threshold
    readonly property alias milestone: milestone
    readonly property alias bouncer: bouncer
    readonly property bool claimable: milestone.current === "claim"

    y: 20
    width: 150
    height: 240

    StateSwitch { id: milestone; property real sliderValue; cases: ({ claim: glow, done: tick }) }
    Item { id: lift; y: -30 }
    Rays { id: glow; anchors.centerIn: chest; size: 220 }
    Chest { id: chest; anchors.horizontalCenter: parent.horizontalCenter; size: 130; open: milestone.current === "done"; Item { id: bouncer; Bouncer { target: lift; bouncee: chest; autoPlay: false } } }
    RoundedRectangle {
        anchors { horizontalCenter: chest.horizontalCenter; top: chest.bottom; topMargin: -30 }
        visible: monthChest.claimable
        width: claimLabel.width + 32
        height: 48
        radius: height / 2
        color: Theme.go

        Caption { id: claimLabel; anchors.centerIn: parent; size: 28; soft: false; key: "General/claim" }
    }
    Icon { id: tick; anchors { right: chest.right; bottom: chest.bottom } size: 52; emoji: "✅" }
    Caption { id: threshold; anchors { horizontalCenter: parent.horizontalCenter; top: chest.bottom; topMargin: 66 } size: 30; color: Theme.white }
}
