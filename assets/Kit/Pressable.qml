import QtQuick
import Engine

// A button without a look of its own; it shrinks a little under the finger.
Item {
    id: pressable

    property bool pressed: false
    property bool interactable: true
    property real pressedScale: 0.94
    // A button with an id tells the tutorials of each click.
    property string eventButtonId
    property bool playClickSound: true
    property bool playClickHaptic: true
    property string hapticsExpression: "ImpactLight"
    property alias script: script.name

    implicitWidth: Theme.touch
    implicitHeight: Theme.touch
    transform: Scale {
        origin { x: pressable.width / 2; y: pressable.height / 2 }
        xScale: pressable.pressed ? pressable.pressedScale : 1
        yScale: xScale

        Behavior on xScale { NumberAnimation { duration: 70 } }
    }

    Script { id: script; name: "GameButton" }
}
