import Kit
import "../Rewards"

// A reward beside the ladder's bar, and below it the levels that lead there.
Item {
    id: rung

    property real levelHeight
    // How far below the cell's top its threshold lies.
    property real inset
    readonly property bool onLeft: alignmentSwitch.current === "left"

    Script { name: "CollectionLevelCellView" }
    StateSwitch { id: alignmentSwitch; cases: ({ left: [], right: [] }) }
    StateSwitch { id: chestSwitch; cases: ({ wood: [], silver: [], gold: [] }) }
    StateSwitch { id: rewardSwitch; cases: ({ chest: chest, resource: resourceReward, tile_set: tileSet }) }
    Component {
        id: stub

        Caption {
            width: 100
            height: rung.levelHeight
            size: 30
            color: Theme.white
            horizontalAlignment: Text.AlignHCenter
        }
    }

    Column { id: stubs; anchors.horizontalCenter: parent.horizontalCenter; y: rung.inset + rung.levelHeight / 2 }
    Rectangle { x: rung.onLeft ? node.x - width : node.x + node.width; anchors.verticalCenter: node.verticalCenter; width: 60; height: 12; color: Theme.frost }
    Slab {
        id: node
        anchors.horizontalCenter: parent.horizontalCenter
        y: rung.inset - height / 2
        width: 116
        height: 124
        lip: 8
        radius: 58
        color: lock.visible ? Theme.calm : Theme.gold

        Label { id: levelLabel; anchors.centerIn: parent; width: 96; horizontalAlignment: Text.AlignHCenter }
    }
    Slab {
        id: card
        x: rung.onLeft ? node.x - width - 56 : node.x + node.width + 56
        y: rung.inset - 110
        width: 370
        height: claimButton.visible ? 360 : 250
        color: lock.visible ? Theme.mist : Theme.cream

        Highlightable {}
        Item {
            width: parent.width
            height: 238
            opacity: checkMark.visible ? 0.45 : 1

            Chest { id: chest; anchors.centerIn: parent; size: 230; type: chestSwitch.current; open: checkMark.visible }
            RewardItem { id: resourceReward; anchors.centerIn: parent; size: 190 }
            Stack {
                id: tileSet
                anchors.verticalCenter: parent.verticalCenter
                spacing: 6

                Item { id: tileSetIcon; width: 130; height: 130 }
                Label { size: 38; key: "General/collection_new_set" }
            }
        }
        Glyph { id: lock; x: 20; y: 20; size: 52; text: "lock" }
        Glyph { id: checkMark; x: 16; y: 16; size: 72; text: "check_circle"; color: Theme.go }
        PrimaryButton {
            id: claimButton
            anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 16 }
            width: 300
            height: 104
            key: "General/claim"
            eventButtonId: "CollectionClaimButton"

            Jiggler { scale: [claimButton]; delay: 2; punchAmount: 1.08 }
        }
    }
}
