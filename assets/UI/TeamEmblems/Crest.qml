import QtQuick
import Kit

// A team's emblem: a rounded shield on a darker lip, a pale ring inside it and the team's picture in the middle.
Item {
    id: crest

    property string emoji
    property color tint: Theme.calm

    RoundedRectangle {
        id: lip
        anchors.fill: parent
        anchors.topMargin: crest.height * 0.05
        radius: width * 0.3
        color: Qt.darker(crest.tint, 1.45)
    }

    RoundedRectangle {
        id: shield
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: parent.height * 0.95
        radius: width * 0.3
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.lighter(crest.tint, 1.25) }
            GradientStop { position: 1; color: crest.tint }
        }

        RoundedRectangle {
            anchors.fill: parent
            anchors.margins: parent.width * 0.09
            radius: width * 0.26
            color: Theme.clear
            border.width: Math.max(1, parent.width * 0.035)
            border.color: Qt.alpha(Theme.cream, 0.7)
        }

        Icon {
            anchors.centerIn: parent
            size: Math.max(1, parent.width * 0.56)
            emoji: crest.emoji
        }
    }
}
