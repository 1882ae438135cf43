import Kit

// Its children pop up in front of rays when its `Animator` plays.
Item {
    id: prize

    property alias raySize: rays.size
    default property alias content: holder.data

    width: 360
    height: 360

    Animator {
        Clip {
            name: "Pop"

            NumberAnimation { target: holder; property: "scale"; from: 0; to: 1; duration: 600; easing { type: Easing.OutBack; overshoot: 2.4 } }
        }
    }

    Rays { id: rays; anchors.centerIn: parent }
    Confetti { anchors.centerIn: parent }
    Item { id: holder; anchors.fill: parent }
}
