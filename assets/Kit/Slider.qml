import QtQuick
import Engine

Item {
    id: slider

    property real value: 0

    implicitWidth: 520
    implicitHeight: Theme.touch

    Script { name: "Slider" }
    ProgressBar { id: track; anchors.centerIn: parent; width: slider.width - knob.width; height: 28; value: slider.value; fillColor: Theme.go }
    Slab { id: knob; anchors.verticalCenter: parent.verticalCenter; x: track.width * slider.value; width: 72; height: 80; lip: 8; radius: 36; color: Theme.calm }
}
