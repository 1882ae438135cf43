import QtQuick
import Engine

// A number whose digits stand in cells of one width, so that it holds still as it counts. The font has no tabular
// figures of its own. It is set as a label is.
Item {
    id: figures

    property string text
    property bool rich: false
    property int size: Theme.body
    property color color: Surfaces.isOnLight(this) ? Theme.ink : Theme.white
    property int horizontalAlignment: Text.AlignLeft
    readonly property real contentWidth: row.width
    readonly property real contentHeight: row.height

    implicitWidth: row.width
    implicitHeight: row.height

    Script { name: "TextLabel" }
    FigureRow {
        id: row
        // Shrinks to its width, as a label does.
        scale: figures.width > 0 && implicitWidth > figures.width ? figures.width / implicitWidth : 1
        transformOrigin: figures.horizontalAlignment === Text.AlignRight ? Item.Right
                       : figures.horizontalAlignment === Text.AlignHCenter ? Item.Center : Item.Left
        x: figures.horizontalAlignment === Text.AlignRight ? figures.width - width
         : figures.horizontalAlignment === Text.AlignHCenter ? (figures.width - width) / 2 : 0
        anchors.verticalCenter: parent.verticalCenter
        text: figures.text
        color: figures.color
        font { family: Theme.font; bold: true; pixelSize: figures.size }
    }
}
