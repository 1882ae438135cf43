import QtQuick
import Kit

// One wedge of a prize wheel, drawn upright at the top and turned into place by the wheel. Its script is a
// `PrizeWheelItemUI`.
Item {
    id: wedge

    width: 190
    height: 220

    Script { name: "PrizeWheelItemUI"; property bool includeX: true }
    StateSwitch { id: chestSwitch; cases: ({ wood: woodChest, silver: silverChest, gold: goldChest }) }

    // The amount stands towards the rim, where the wedge is widest, and the picture towards the hub.
    RoundedRectangle {
        id: glow
        anchors.horizontalCenter: parent.horizontalCenter
        y: 60
        width: 136
        height: width
        radius: width / 2
        color: Theme.frost
    }
    Icon { id: woodChest; anchors.centerIn: glow; size: 124; source: "UI/Chests/wood"; visible: false }
    Icon { id: silverChest; anchors.centerIn: glow; size: 124; source: "UI/Chests/silver"; visible: false }
    Icon { id: goldChest; anchors.centerIn: glow; size: 124; source: "UI/Chests/gold"; visible: false }
    // A prize that comes in a chest shows what it holds on the chest's corner, so that its amount names a thing.
    Item {
        id: itemIcon

        readonly property bool inChest: woodChest.visible || silverChest.visible || goldChest.visible

        width: inChest ? 68 : 104
        height: width
        x: inChest ? glow.x + glow.width - width + 6 : glow.x + (glow.width - width) / 2
        y: inChest ? glow.y + glow.height - height + 6 : glow.y + (glow.height - height) / 2
    }
    Label {
        id: amountText
        anchors.horizontalCenter: parent.horizontalCenter
        y: 0
        width: parent.width
        height: 58
        horizontalAlignment: Text.AlignHCenter
        size: 44
        color: Theme.white
        style: Text.Outline
        styleColor: Theme.ink
    }
    Label {
        id: timerLabel
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: glow.bottom
        visible: text !== ""
        size: Theme.caption
        color: Theme.gold
    }
}
