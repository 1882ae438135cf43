import Kit
import "../Widgets"

// A button of the lobby's bar. A tutorial finds it as "tab_" and its name.
Pressable {
    id: button

    property string tabName
    property Item contents
    property string key
    property string emoji

    // The bar that it stands in. A lesson lifts a tab out of the bar for a while, keeping its size, and leaves a
    // stand-in of that size in its place, which keeps the same room among the others.
    readonly property Item bar: parent && parent.sharesTabs === true ? parent : null
    readonly property bool active: activeState.visible
    // The room that its icon asks for, and that its label asks for at the label's own size, with air either side so
    // that two labels never run into each other.
    readonly property real iconNeed: active ? 116 : 88
    readonly property real labelNeed: Math.max(iconNeed, natural.advanceWidth + 24)
    // Where the labels of all the bar's tabs ask for more than the whole bar, only the active tab shows its label and
    // the others their icons alone, so that no label runs into its neighbour or past the bar's end.
    readonly property bool crowded: {
        if (!bar)
            return false
        const items = bar.visibleChildren
        let total = 0
        for (let i = 0; i < items.length; ++i)
            total += items[i].labelNeed !== undefined ? items[i].labelNeed : items[i].width
        return total > bar.width
    }
    readonly property bool labelShown: active || !crowded
    readonly property real need: labelShown ? labelNeed : iconNeed

    // The tabs share the bar evenly while every one fits its even share; otherwise each takes what it needs and an
    // even part of what is left, so a long word borrows room from the short ones beside it. Only where they ask for
    // more than the whole bar does each take a share in step with what it needs. Whatever else stands in the bar
    // keeps its own width.
    width: bar ? share() : need

    function share() {
        const items = bar.visibleChildren
        let room = bar.width, total = 0, widest = 0, count = 0
        for (let i = 0; i < items.length; ++i) {
            const asked = items[i].need
            if (asked === undefined) {
                room -= items[i].width
                continue
            }
            total += asked
            widest = Math.max(widest, asked)
            ++count
        }
        room = Math.max(0, room)
        if (widest <= room / Math.max(1, count))
            return room / Math.max(1, count)
        return total <= room ? need + (room - total) / Math.max(1, count) : room * need / total
    }
    height: parent.height
    eventButtonId: "tab_" + tabName

    Script { name: "TabButton" }
    Highlightable { key: "tab_" + button.tabName }
    Item {
        id: activeState
        anchors.fill: parent
        visible: false

        RoundedRectangle { anchors { fill: parent; topMargin: -26; bottomMargin: -radius } radius: Theme.corner; color: Theme.calm }
        Icon { anchors.horizontalCenter: parent.horizontalCenter; y: -4; size: 112; emoji: button.emoji }
    }
    // Alone, the icon stands in the middle of the bar.
    Icon { id: inactiveState; anchors.horizontalCenter: parent.horizontalCenter; y: button.labelShown ? 26 : (parent.height - height) / 2; size: 84; emoji: button.emoji; opacity: lockedMark.visible ? 0.35 : 1 }
    Glyph { id: lockedMark; x: parent.width / 2 + 12; y: inactiveState.y + 40; visible: false; size: 48; text: "lock"; color: Theme.mist }
    Label {
        id: label
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 2; bottomMargin: 18 }
        visible: button.labelShown
        key: button.key
        size: Theme.caption
        soft: !activeState.visible
        horizontalAlignment: Text.AlignHCenter
    }
    TextMetrics { id: natural; font: label.font; text: label.text }
    Badge {
        id: badgeContainer
        // Beside the icon, and inside the bar at its end.
        x: Math.min(parent.width / 2 + 26, button.bar ? button.bar.width - button.x - width - 4 : parent.width - width)
        y: inactiveState.y - 16
        visible: false
        width: Math.max(height, badgeText.width + 24)
        height: 48

        Label { id: badgeText; anchors.centerIn: parent; size: 32; text: "!" }
    }
    Tooltip {
        id: tooltip
        readonly property real middle: button.x + x
        x: parent.width / 2
        shift: Math.max(0, maximumWidth / 2 + 8 - middle) - Math.max(0, middle + maximumWidth / 2 + 8 - button.parent.width)
    }
}
