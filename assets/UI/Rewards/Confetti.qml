import Kit

// Bursts from its position each time that it is shown.
Item {
    id: confetti

    // From 0 to 1.
    property real time: 1
    readonly property real spread: 1 - Math.pow(1 - time, 6)
    readonly property var colors: [Theme.gold, Theme.alert, Theme.go, Theme.water, Theme.magic, Theme.warm, Theme.white]

    NumberAnimation on time { running: confetti.visible; from: 0; to: 1; duration: 3200 }

    Item {
        visible: confetti.time < 1
        y: 1300 * confetti.time * confetti.time
        opacity: Math.min(1, 4 * (1 - confetti.time))

        Repeater {
            model: 56

            Rectangle {
                required property int index
                // The golden angle spreads them evenly, and the same way every time.
                readonly property real angle: index * 2.39996
                readonly property real reach: 120 + 480 * (index * 0.7549 % 1)

                x: Math.cos(angle) * reach * confetti.spread + 24 * Math.sin(index + 12 * confetti.time)
                y: (Math.sin(angle) * reach - 140) * confetti.spread
                width: 18 + index % 3 * 7
                height: 16
                rotation: index * 47 + confetti.time * (index % 2 ? 900 : -700)
                antialiasing: true
                color: confetti.colors[index % confetti.colors.length]
            }
        }
    }
}
