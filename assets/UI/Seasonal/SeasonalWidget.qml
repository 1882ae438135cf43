import QtQuick
import Kit
import "../Widgets"

// A season's widget: its name, the time left, and its three chests along the bar of caught snowflakes. The whole
// card opens the chest that is ready; `claimFlow` says whose flow that is.
Card {
    id: widget

    property string claimFlow: "list"
    property int chestSize: 104
    property bool compact: false
    property color tint: Theme.magic

    color: tint

    Script {
        name: "SeasonalAchievementUI"
        property string claimFlow: widget.claimFlow
        property Item claimButton: widget
        property list<Item> rewardInfos: [wood, silver, gold]
        property list<Item> gemRewardInfos: [fewGems, someGems, manyGems]
    }

    Item {
        id: header
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.gap; leftMargin: Theme.margin; rightMargin: Theme.margin }
        height: 64

        Icon { id: flake; anchors.verticalCenter: parent.verticalCenter; size: 56; source: "UI/Seasonal/SnowflakeIcon" }
        Heading {
            anchors { left: flake.right; leftMargin: 14; right: progressLabel.left; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter }
            size: 46
            key: "Achievements/seasonal_winter_name"
        }
        Label { id: progressLabel; anchors { right: timer.left; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter } size: 36; color: Theme.gold }
        Panel {
            id: timer
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            width: Math.min(expiresInLabel.implicitWidth + 50 + 2 * Theme.gap, header.width * 0.5)
            height: 56
            radius: 28

            Row {
                id: timerRow
                anchors.centerIn: parent
                spacing: 8

                Glyph { size: 34; text: "schedule"; anchors.verticalCenter: parent.verticalCenter }
                Label { id: expiresInLabel; width: timer.width - 2 * Theme.gap - 50; size: 30; anchors.verticalCenter: parent.verticalCenter }
            }
        }
    }
    Item {
        id: chestRow
        // Each chest stands on the middle of the bar.
        anchors { left: parent.left; right: parent.right; leftMargin: Theme.margin + 56; rightMargin: Theme.margin + 56 }
        y: progressBar.y + progressBar.height / 2 - 38 - widget.chestSize
        height: 38 + widget.chestSize

        SeasonalChest { id: wood; size: widget.chestSize; compact: widget.compact }
        SeasonalChest { id: silver; size: widget.chestSize; compact: widget.compact }
        SeasonalChest { id: gold; size: widget.chestSize; compact: widget.compact }
        SeasonalChest { id: fewGems; size: widget.chestSize; compact: widget.compact; gems: true }
        SeasonalChest { id: someGems; size: widget.chestSize; compact: widget.compact; gems: true }
        SeasonalChest { id: manyGems; size: widget.chestSize; compact: widget.compact; gems: true }
    }
    FillBar {
        id: progressBar
        x: chestRow.x
        width: chestRow.width
        anchors { bottom: parent.bottom; bottomMargin: Theme.gap + Theme.lip + (widget.compact ? 0 : 44) }
        implicitHeight: 52
        showText: false
        fillColor: Theme.gold
        z: -1
    }
}
