import QtQuick
import Engine

Item {
    width: 28
    height: 28

    Script { name: "CarouselDot" }
    RoundedRectangle { id: inactiveState; anchors { fill: parent; margins: 4 } radius: width / 2; color: Surfaces.isOnLight(this) ? Theme.creamLip : Theme.mist }
    RoundedRectangle { id: activeState; anchors.fill: parent; visible: false; radius: width / 2; color: Surfaces.isOnLight(this) ? Theme.magic : Theme.gold }
}
