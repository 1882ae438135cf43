import QtQuick

// What a list shows when it has nothing.
Stack {
    property alias emoji: icon.emoji
    property alias key: label.key
    readonly property alias label: label

    Icon { id: icon; size: 150; emoji: "🪷" }
    Body { id: label; width: parent.width - 4 * Theme.margin; soft: true }
}
