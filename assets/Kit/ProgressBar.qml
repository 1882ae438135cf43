import QtQuick
import Engine

RoundedRectangle {
    id: bar

    property real value: 0
    property color fillColor: Theme.gold

    implicitWidth: 600
    implicitHeight: 40
    radius: height / 2
    color: Surfaces.isOnLight(this) ? Qt.alpha(Theme.creamLip, 0.55) : Theme.glass

    Script { name: "Slider" }
    RoundedRectangle {
        visible: bar.value > 0
        width: Math.round(Math.max(height, bar.width * Math.min(bar.value, 1)))
        height: bar.height
        radius: bar.radius
        color: bar.fillColor
    }
}
