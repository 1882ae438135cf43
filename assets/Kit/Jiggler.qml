import QtQuick
import Engine

// Every `delay` seconds it rocks the items of `backAndForth` and pulses those of `scale`.
Script {
    property list<Item> backAndForth
    property list<Item> scale
    property real delay: 3
    property real rotateAmount: 8
    property real punchAmount: 1.12
    property real jiggleDuration: 0.6

    name: "Jiggler"
}
