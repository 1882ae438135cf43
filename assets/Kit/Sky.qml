import QtQuick
import Engine

// The pond at twilight behind every screen. It stands still, so that a screen at rest is not drawn again.
RoundedRectangle {
    id: sky

    readonly property bool light: false

    anchors.fill: parent
    gradient: Gradient {
        GradientStop { position: 0; color: Theme.skyTop }
        GradientStop { position: 0.52; color: Theme.skyMiddle }
        GradientStop { position: 1; color: Theme.skyBottom }
    }

    Icon { anchors.bottom: parent.bottom; width: parent.width; height: 420; source: "UI/Art/Pond" }
    // The bright fireflies keep to the margins, where no text lies.
    Repeater {
        model: 30

        Firefly {
            required property int index
            // Steps of irrational length scatter them evenly, and the same way every time.
            readonly property real across: (index * 0.7549 + 0.1 * Math.sin(index * index)) % 1
            readonly property real inset: 8 + across * (Theme.margin - 16)

            bright: index < 14
            cx: !bright ? across * sky.width : index % 2 ? inset : sky.width - inset
            cy: (index * 0.618 + 0.09) % 1 * sky.height
            scale: (bright ? 0.7 : 1.1) + index % 3 * 0.15
        }
    }
}
