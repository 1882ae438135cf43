import QtQuick
import Engine

// Its children are its pages. Times are seconds; an animation speed of 0 switches pages without sliding.
Item {
    id: carousel

    property bool shouldLoop: true
    property bool arrows: true
    property bool leaveForwardButton: false
    property real swipeThreshold: 90
    property real manualAnimationSpeed: 0.4
    property real autoAnimationSpeed: 0.7
    property bool doAutoRotation: false
    // Between two turns, after a touch, and before the first turn.
    property real autoRotationSpeed: 5
    property real autoRotationDelay: 5
    property real autoRotationInitialDelay: 5
    default property alias pages: contents.data
    // The dots and arrows, which a carousel of one page can do without.
    readonly property alias navigation: controls

    Script { name: "Carousel" }
    Component { id: dot; CarouselDot {} }
    Item {
        id: contents

        readonly property Item scriptHost: carousel

        anchors { fill: parent; bottomMargin: controls.height }
        clip: true
    }
    Item {
        id: controls
        anchors.bottom: parent.bottom
        width: parent.width
        height: carousel.arrows ? Theme.touch : 56

        Row { id: dots; anchors.centerIn: parent; spacing: 14 }
        Item {
            anchors.fill: parent
            visible: carousel.arrows

            GlyphButton { id: backButton; glyph: "chevron_left" }
            GlyphButton { id: forwardButton; anchors.right: parent.right; glyph: "chevron_right" }
        }
    }
}
