import Kit
import "../Widgets"

// The collection level, on a button that leads to its ladder.
Card {
    readonly property alias widget: widget

    width: 290
    height: Theme.touch
    radius: height / 2
    color: Theme.magic
    eventButtonId: "CollectionLevelButton"

    ResourceWidget { id: widget; anchors { fill: parent; margins: 7; rightMargin: 0 } strip.visible: false; currencyLabel.anchors.rightMargin: 70 }
    Glyph { anchors { right: parent.right; rightMargin: 14; verticalCenter: parent.verticalCenter } text: "chevron_right" }
}
