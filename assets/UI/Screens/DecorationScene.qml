import Kit
import "../Decoration"

// The decoration world as a screen of its own.
Item {
    objectName: "DecorationScene"
    anchors.fill: parent

    Script { name: "DecorationScene" }
    Sky {}
    Column {
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.margin }
        spacing: Theme.gap

        Item {
            width: parent.width
            height: 130

            GlyphButton { id: backButton; x: -16; width: Theme.touch; height: Theme.touch; anchors.verticalCenter: parent.verticalCenter; glyph: "arrow_back_ios_new" }
            Title { anchors { left: backButton.right; right: galleryButton.left; margins: 8; verticalCenter: parent.verticalCenter } horizontalAlignment: Text.AlignHCenter; key: "General/decoration_title" }
            GlyphButton { id: galleryButton; anchors { right: parent.right; rightMargin: -16; verticalCenter: parent.verticalCenter } width: Theme.touch; height: Theme.touch; glyph: "photo_library" }
        }
        TaskWorldArea { id: worldView; anchors.horizontalCenter: parent.horizontalCenter; width: parent.width - 20 }
        Heading { key: "General/decoration_tasks_title" }
        TaskList { id: taskListView; width: parent.width }
    }
    Rectangle { id: transitionOverlay; anchors.fill: parent; visible: false; opacity: 0; color: Theme.skyTop; readonly property bool solid: true }
}
