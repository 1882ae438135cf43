import Kit
import "../Widgets"

// A button of the lobby's bar. A tutorial finds it as "tab_" and its name.
Pressable {
    id: button

    property string tabName
    property Item contents
    property string key
    property string emoji

    // The room that its label and icon ask for, at the label's own size: the label with a little air either side, and
    // never less than the icon.
    readonly property real need: Math.max(88, natural.advanceWidth + 4)

    // The tabs share the bar evenly while every label fits its even share; otherwise each takes what it needs and an
    // even part of what is left, so a long word borrows room from the short ones beside it. Only where the labels ask
    // for more than the whole bar does each take a share in step with what it needs.
    width: {
        const tabs = parent.visibleChildren
        const even = parent.width / Math.max(1, tabs.length)
        let total = 0, widest = 0, count = 0
        for (let i = 0; i < tabs.length; ++i) {
            // Whatever else the bar shows asks for no room.
            const asked = tabs[i].need || 0
            total += asked
            widest = Math.max(widest, asked)
            count += asked > 0 ? 1 : 0
        }
        if (widest <= even)
            return even
        return total <= parent.width ? need + (parent.width - total) / Math.max(1, count) : parent.width * need / total
    }
    height: parent.height
    eventButtonId: "tab_" + tabName

    Script { name: "TabButton" }
    Highlightable { key: "tab_" + button.tabName }
    Item {
        id: activeState
        anchors.fill: parent
        visible: false

        Rectangle { anchors { fill: parent; topMargin: -26; bottomMargin: -radius } radius: Theme.corner; color: Theme.calm }
        Icon { anchors.horizontalCenter: parent.horizontalCenter; y: -4; size: 112; emoji: button.emoji }
    }
    Icon { id: inactiveState; anchors.horizontalCenter: parent.horizontalCenter; y: 26; size: 84; emoji: button.emoji; opacity: lockedMark.visible ? 0.35 : 1 }
    Glyph { id: lockedMark; x: parent.width / 2 + 12; y: 66; visible: false; size: 48; text: "lock"; color: Theme.mist }
    Label {
        id: label
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 2; bottomMargin: 18 }
        key: button.key
        size: Theme.caption
        soft: !activeState.visible
        horizontalAlignment: Text.AlignHCenter
    }
    TextMetrics { id: natural; font: label.font; text: label.text }
    Badge {
        id: badgeContainer
        x: parent.width / 2 + 26
        y: 10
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
