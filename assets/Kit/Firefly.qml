import QtQuick

// A glow centred on its position. Only a bright one has a spark, which would read as a dot of any text over it.
Item {
    id: firefly

    property bool bright: true

    Icon { anchors.centerIn: parent; size: 64; source: "UI/Art/Firefly"; opacity: firefly.bright ? 1 : 0.22 }
    Rectangle { anchors.centerIn: parent; width: 8; height: width; radius: width / 2; color: Theme.cream; opacity: 0.8; visible: firefly.bright }
}
