import QtQuick

// The banks of the pond, which fill a window that is wider than the canvas. They are darker than the sky, so that
// they sit as well beside a dialog's scrim as beside a bright screen.
Item {
    id: surround

    required property Item canvas
    readonly property real bankWidth: parent ? (parent.width / scale - canvas.width) / 2 : 0

    parent: canvas.Window.contentItem
    z: -1
    height: canvas.height
    scale: parent && height > 0 ? parent.height / height : 1
    transformOrigin: Item.TopLeft

    component Bank: Rectangle {
        id: bank

        gradient: Gradient {
            GradientStop { position: 0; color: Qt.tint(Theme.skyTop, Theme.dusk) }
            GradientStop { position: 0.52; color: Qt.tint(Theme.skyMiddle, Theme.dusk) }
            GradientStop { position: 1; color: Qt.tint(Theme.skyBottom, Theme.dusk) }
        }

        Icon { anchors { right: parent.right; bottom: parent.bottom } width: 540; height: 760; source: "UI/Art/Bank" }
        Repeater {
            model: 40

            // Placed from the canvas outwards, so that a wider window only uncovers more of them.
            Firefly {
                required property int index

                cx: bank.width - 40 - index * index * 0.8 - index * 5
                cy: (index * 0.618 + (bank.x > 0 ? 0.31 : 0.07)) % 1 * bank.height
                scale: 0.7 + index % 3 * 0.2
            }
        }
        Rectangle { anchors.right: parent.right; width: 4; height: parent.height; color: Theme.glass }
    }

    Loader {
        active: surround.bankWidth >= 1
        sourceComponent: Item {
            Bank { width: surround.bankWidth; height: surround.height }
            Bank { x: 2 * width + surround.canvas.width; width: surround.bankWidth; height: surround.height; transform: Scale { xScale: -1 } }
        }
    }
}
