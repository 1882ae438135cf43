import QtQuick

// A picture and a figure on a rounded strip. Given less room than its width, it first draws its ends closer, then its
// figure shrinks to fit, down to the caption size; with less room still, a pill with a picture shows the picture alone.
Panel {
    id: pill

    property alias emoji: icon.emoji
    property alias source: icon.source
    property alias key: label.key
    property alias text: label.text
    // The width that it may take.
    property real room: Infinity

    readonly property real iconRoom: icon.visible ? icon.width + row.spacing : 0
    // The figure's width at its own size: a label fitted to less reports less. A last letter that leans past its
    // advance, as an "f" does, needs its ink's width, and a pixel more keeps the rounding of the fit from shrinking it.
    readonly property real labelWidth: Math.ceil(Math.max(natural.advanceWidth, natural.tightBoundingRect.x + natural.tightBoundingRect.width)) + 1
    readonly property real padding: room >= iconRoom + labelWidth + 2 * Theme.margin ? Theme.margin : Theme.gap
    readonly property real labelRoom: room - iconRoom - 2 * padding
    readonly property bool textShown: !icon.visible || labelRoom * label.size >= labelWidth * Math.min(Theme.caption, label.size)

    implicitWidth: textShown ? iconRoom + Math.min(labelWidth, labelRoom) + 2 * padding : height
    implicitHeight: 84
    radius: height / 2

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 14

        Icon { id: icon; anchors.verticalCenter: parent.verticalCenter; size: pill.height * 0.72; visible: emoji !== "" || source !== "" }
        Label {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, Math.min(pill.labelWidth, pill.labelRoom))
            visible: pill.textShown
            size: pill.height * 0.46
        }
    }
    TextMetrics { id: natural; font: label.font; text: label.text }
}
