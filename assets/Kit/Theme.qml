pragma Singleton
import QtQuick
import Engine

// Every colour and size of the look. Layouts hold none of their own.
QtObject {
    readonly property color skyTop: "#2A1E6E"
    readonly property color skyMiddle: "#3E47B3"
    readonly property color skyBottom: "#1492A5"
    readonly property color night: "#120C3A"
    readonly property color glass: Qt.alpha(night, 0.35)
    readonly property color dusk: Qt.alpha(night, 0.5)
    readonly property color scrim: Qt.alpha(night, 0.75)
    // Behind text that has no panel of its own.
    readonly property color deepScrim: Qt.alpha(night, 0.93)
    readonly property color frost: Qt.alpha(white, 0.16)
    readonly property color clear: "transparent"

    readonly property color white: "#FFFFFF"
    readonly property color cream: "#FFF6DF"
    readonly property color creamLip: "#D9B477"
    readonly property color sand: "#F1E1BB"
    readonly property color mist: "#C9C3E8"
    readonly property color water: "#BDE9FF"
    readonly property color ink: "#2B2350"
    readonly property color softInk: "#625889"

    readonly property color go: "#2FB457"
    readonly property color calm: "#5560D8"
    readonly property color warm: "#F2762E"
    readonly property color magic: "#9B5DE5"
    readonly property color gold: "#FFC531"
    readonly property color alert: "#DB3F6C"
    readonly property color disabled: "#9A96B5"

    readonly property color doubleLetter: "#2D8FE0"
    readonly property color tripleLetter: "#1E9E77"
    readonly property color doubleWord: "#E07B1F"
    readonly property color tripleWord: "#DB3F6C"

    readonly property int margin: 36
    readonly property int gap: 24
    readonly property int lip: 12
    readonly property int touch: 110
    readonly property int smallCorner: 28
    readonly property int corner: 44
    readonly property int largeCorner: 60

    readonly property string font: "Quicksand"
    readonly property string glyphFont: "Material Icons"
    readonly property int caption: 34
    readonly property int body: 44
    readonly property int heading: 54
    readonly property int title: 72

    // The slabs of these colours have lips of their own; every other slab's lip is its colour darkened.
    Component.onCompleted: {
        Surfaces.setLipColor(cream, creamLip)
        Surfaces.setLipColor(white, mist)
    }
}
