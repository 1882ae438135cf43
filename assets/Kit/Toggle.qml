import QtQuick
import Engine

// A switch. Its view sets `on`.
Pressable {
    id: toggle

    property bool on: false

    implicitWidth: 160

    RoundedRectangle {
        anchors.centerIn: parent
        width: 160
        height: 88
        radius: height / 2
        color: toggle.on ? Theme.go : Theme.disabled

        RoundedRectangle {
            x: toggle.on ? parent.width - width - 8 : 8
            y: 8
            width: 72
            height: 72
            radius: 36

            Behavior on x { NumberAnimation { duration: 120; easing.type: Easing.OutCubic } }
            Glyph { anchors.centerIn: parent; size: 48; text: toggle.on ? "check" : "close"; color: parent.parent.color }
        }
    }
}
