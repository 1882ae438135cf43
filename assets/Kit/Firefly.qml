import QtQuick
import Engine

// A glow around (`cx`, `cy`). Only a bright one has a spark, which would read as a dot of any text over it. Each is one
// picture, since the sky behind every screen would otherwise add a hundred nodes to each drawn frame.
Picture {
    property bool bright: true
    property real cx: 0
    property real cy: 0

    x: cx - width / 2
    y: cy - height / 2
    width: 64
    height: 64
    source: bright ? "UI/Art/FireflyBright" : "UI/Art/Firefly"
    opacity: bright ? 1 : 0.22
}
