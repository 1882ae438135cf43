import QtQuick

// The pond at twilight behind every screen. It stands still, so that a screen at rest is not drawn again.
Rectangle {
    id: sky

    readonly property bool light: false

    anchors.fill: parent
    gradient: Gradient {
        GradientStop { position: 0; color: Theme.skyTop }
        GradientStop { position: 0.52; color: Theme.skyMiddle }
        GradientStop { position: 1; color: Theme.skyBottom }
    }

    Icon { anchors.bottom: parent.bottom; width: parent.width; height: 420; source: "UI/Art/Pond" }
    Repeater {
        model: 34

        Rectangle {
            required property int index

            // Steps of irrational length scatter them evenly, and the same way every time.
            x: (index * 0.7549 + 0.1 * Math.sin(index * index)) % 1 * sky.width
            y: (index * 0.5698 + 0.03) % 1 * sky.height
            width: 22 + index % 4 * 6
            height: width
            radius: width / 2
            color: Qt.alpha(Theme.gold, 0.1)

            Rectangle { anchors.centerIn: parent; width: parent.width / 4; height: width; radius: width / 2; color: Qt.alpha(Theme.cream, 0.55) }
        }
    }
}
