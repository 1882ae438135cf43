import QtQuick
import Engine

// A count or a mark on the corner of something.
RoundedRectangle {
    property alias key: label.key
    property alias text: label.text
    readonly property bool light: color === Theme.gold
    readonly property alias label: label

    // What the text needs at its own size, as a label that has shrunk already would tell only what it needs now.
    implicitWidth: Math.max(height, Math.ceil(Math.max(natural.advanceWidth, natural.tightBoundingRect.x + natural.tightBoundingRect.width)) + 1 + 28)
    implicitHeight: 58
    radius: height / 2
    color: Theme.alert

    // A badge given less room than its text shrinks the text to fit, rather than spilling over what lies beside it.
    Label { id: label; anchors.centerIn: parent; width: Math.min(implicitWidth, parent.width - 28); size: parent.height * 0.6 }
    TextMetrics { id: natural; font: label.font; text: label.text }
}
