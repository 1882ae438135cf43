import QtQuick
import Kit
import "../Rewards"

// One chest of a season's widget, centred on where the code puts it along the bar: the tier's chest, or a heap of
// gems, what it takes to open and what it holds.
Item {
    id: chest

    property int size: 110
    property bool gems: false
    // Leaves the goal to the bar's own figure.
    property bool compact: false

    x: -width / 2
    width: size + 40
    height: pictures.y + size + (compact ? 0 : 70)

    Script {
        name: "SeasonalRewardInfo"
        property Item container: chest
        property list<Item> goalAmtLabels: [goal]
        property list<Item> xpAmtLabels: [amount]
    }
    StateSwitch { id: stateSwitch; cases: ({ "default": [], claim: [glow, badge], complete: [done] }) }
    StateSwitch {
        id: chestStateSwitch
        cases: chest.gems ? ({ "0": fewGems, "1": someGems, "2": manyGems }) : ({ "0": wood, "1": silver, "2": gold })
    }

    RoundedRectangle {
        id: glow
        anchors.centerIn: pictures
        width: chest.size * 1.2
        height: width
        radius: width / 2
        color: Theme.gold
        opacity: 0.6
        visible: false

        SequentialAnimation on scale {
            running: glow.visible
            loops: Animation.Infinite
            NumberAnimation { from: 0.9; to: 1.08; duration: 600; easing.type: Easing.InOutSine }
            NumberAnimation { from: 1.08; to: 0.9; duration: 600; easing.type: Easing.InOutSine }
        }
    }
    Item {
        id: pictures
        anchors.horizontalCenter: parent.horizontalCenter
        y: 38
        width: chest.size
        height: chest.size
        opacity: done.visible ? 0.6 : 1

        Chest { id: wood; size: chest.size; type: "wood"; open: done.visible; visible: false }
        Chest { id: silver; size: chest.size; type: "silver"; open: done.visible; visible: false }
        Chest { id: gold; size: chest.size; type: "gold"; open: done.visible; visible: false }
        Icon { id: fewGems; anchors.centerIn: parent; size: chest.size * 0.6; emoji: "💎"; visible: false }
        Icon { id: someGems; anchors.centerIn: parent; size: chest.size * 0.75; emoji: "💎"; visible: false }
        Icon { id: manyGems; anchors.centerIn: parent; size: chest.size * 0.9; emoji: "💎"; visible: false }
    }
    RoundedRectangle {
        id: done
        anchors { right: pictures.right; top: pictures.top; margins: -8 }
        width: 48
        height: 48
        radius: 24
        color: Theme.go
        visible: false

        Glyph { anchors.centerIn: parent; size: 36; text: "check"; color: Theme.white }
    }
    Panel {
        id: badge
        anchors { horizontalCenter: pictures.horizontalCenter; verticalCenter: pictures.bottom }
        width: Math.max(openLabel.implicitWidth + 32, 100)
        height: 46
        radius: 23
        color: Theme.go
        visible: false

        Label { id: openLabel; anchors.centerIn: parent; width: 150; horizontalAlignment: Text.AlignHCenter; size: 28; color: Theme.white; key: "General/seasonal_claim" }
    }
    Row {
        id: rewardRow
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 4

        Icon { id: xpIcon; size: 34; emoji: "💎"; anchors.verticalCenter: parent.verticalCenter }
        Label { id: amount; size: 30; anchors.verticalCenter: parent.verticalCenter }
    }
    Row {
        // Below the bar that the chest stands on.
        anchors { horizontalCenter: parent.horizontalCenter; top: pictures.bottom; topMargin: 34 }
        spacing: 4
        visible: !chest.compact

        Icon { size: 30; emoji: "❄️"; anchors.verticalCenter: parent.verticalCenter }
        Label { id: goal; size: 28; soft: true; anchors.verticalCenter: parent.verticalCenter }
    }
}
