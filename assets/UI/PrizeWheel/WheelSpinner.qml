import QtQuick
import Kit

// The disc of a prize wheel with its pointer. Its script is a `PrizeWheel`; the dialog sets how it spins.
Item {
    id: spinner

    property real spinDuration: 5
    property real spinRotations: 5
    property real itemDistFromCenter: 0.66
    property int rotationItemOffset: 0
    property bool makeJackpotFirst: false
    property bool skipAutoGrant: false
    property bool playSound: true
    property color rimColor: Theme.gold
    property color faceColor: Theme.calm

    // Where the wedge under the pointer sits, for the dialogs' highlight.
    readonly property real topWedgeY: rim.y + rim.height / 2 - wedgeContainer.height / 2 * itemDistFromCenter

    width: 800
    height: width + 40

    Script {
        name: "PrizeWheel"
        property real spinDuration: spinner.spinDuration
        property real spinRotations: spinner.spinRotations
        property real itemDistFromCenter: spinner.itemDistFromCenter
        property int rotationItemOffset: spinner.rotationItemOffset
        property bool makeJackpotFirst: spinner.makeJackpotFirst
        property bool skipAutoGrant: spinner.skipAutoGrant
        property bool playSound: spinner.playSound
    }

    RoundedRectangle {
        id: rim
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        width: spinner.width - 20
        height: width
        radius: width / 2
        color: spinner.rimColor
        border.color: Qt.darker(spinner.rimColor, 1.35)
        border.width: 10

        Repeater {
            model: 16
            RoundedRectangle {
                readonly property real angle: index * Math.PI / 8
                x: rim.width / 2 + Math.sin(angle) * (rim.width / 2 - 22) - width / 2
                y: rim.height / 2 - Math.cos(angle) * (rim.height / 2 - 22) - height / 2
                width: 18
                height: width
                radius: width / 2
                color: index % 2 === 0 ? Theme.white : Theme.cream
            }
        }
        RoundedRectangle {
            id: wedgeContainer
            anchors.centerIn: parent
            width: parent.width - 92
            height: width
            radius: width / 2
            color: spinner.faceColor
            border.color: Qt.darker(spinner.faceColor, 1.3)
            border.width: 6
        }
        RoundedRectangle {
            id: hub
            anchors.centerIn: parent
            width: 150
            height: width
            radius: width / 2
            color: Theme.cream
            border.color: Theme.creamLip
            border.width: 10

            Picture { anchors.centerIn: parent; width: 88; height: 88; emoji: "🐸" }
        }
    }
    Component {
        id: dividerTemplate
        // A spoke from the centre to the rim, turned about its inner end.
        Rectangle {
            width: 8
            height: wedgeContainer.height / 2 - 6
            transformOrigin: Item.Bottom
            color: Qt.lighter(spinner.faceColor, 1.35)
            opacity: 0.8
        }
    }
    Item {
        id: arrow
        anchors.horizontalCenter: parent.horizontalCenter
        y: 0
        width: 130
        height: 150
        transformOrigin: Item.Top

        Glyph { anchors.horizontalCenter: parent.horizontalCenter; y: -30; size: 230; color: Theme.ink; text: "arrow_drop_down" }
        Glyph { anchors.horizontalCenter: parent.horizontalCenter; y: -36; size: 200; color: Theme.alert; text: "arrow_drop_down" }
    }
    Label {
        id: debugLabel
        anchors.left: parent.left
        anchors.top: parent.top
        size: 22
        color: Theme.white
        visible: false
        elide: Text.ElideNone
        fontSizeMode: Text.FixedSize
    }
}
