import QtQuick
import Engine

// A golden arc that chases its own tail.
Item {
    property int size: 140

    width: size
    height: size

    Script {
        name: "LoadingSpinner"
        property real singleSideSpeed: 0.9
        property real reverseDelay: 0
        property real minFill: 0.08
        property real maxFill: 1
        property real rotateSpeed: -200
    }
    Icon { id: arc; size: parent.size; source: "UI/Art/Ring"; color: Theme.gold; fillMethod: Picture.Radial }
}
