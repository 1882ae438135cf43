import Kit

// The mascot's words. It sits beside them, or above them if it is given a `portrait` size.
Item {
    id: bubble

    property string layoutName
    property int portrait: 0

    anchors.horizontalCenter: parent.horizontalCenter
    width: parent.width - 2 * Theme.margin
    height: slab.y + slab.height
    visible: false

    NumberAnimation on scale { from: 0.85; to: 1; duration: 240; easing.type: Easing.OutBack }
    NumberAnimation on opacity { from: 0; to: 1; duration: 120 }

    Script { name: "TutorialTextLayout" }
    Slab {
        id: slab

        readonly property bool solid: true

        y: bubble.portrait * 0.72
        width: parent.width
        height: Math.max(230, words.height + 2 * Theme.margin + lip + (bubble.portrait ? 60 : 0))
        radius: Theme.largeCorner

        Stack {
            id: words
            x: bubble.portrait ? 2 * Theme.gap : mascot.x + mascot.width + Theme.gap
            anchors { verticalCenter: parent.verticalCenter; verticalCenterOffset: bubble.portrait ? 24 : 0 }
            width: parent.width - x - 2 * Theme.gap

            Body { id: narrative; rich: true; size: bubble.portrait ? 50 : Theme.body }
            PrimaryButton { id: continueButton; width: 380; height: 120; key: "Ftue/got_it"; eventButtonId: "TutorialContinue" }
        }
    }
    Icon {
        id: mascot
        x: bubble.portrait ? (parent.width - width) / 2 : Theme.gap
        y: bubble.portrait ? 0 : (slab.height - slab.lip - height) / 2
        width: bubble.portrait || 200
        height: width * 11 / 12
        source: "UI/Art/Mascot"
    }
}
