import QtQuick
import Engine

// Moves the item that it stands in, or `bouncee`, to `target` and back.
Script {
    property Item target
    property Item bouncee
    property bool autoPlay: true
    // Seconds each way.
    property real duration: 0.5
    property string toEase: "InOutSine"
    property string backEase: "InOutSine"

    name: "Bouncer"
}
