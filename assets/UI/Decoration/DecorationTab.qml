import Kit

// The lobby's decoration tab: the world being decorated and what there is to do in it.
Item {
    anchors.fill: parent
    visible: false

    Script { name: "DecorationTabContent" }
    Column {
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.margin }
        spacing: Theme.gap

        Item {
            width: parent.width
            height: 130

            Title { anchors { left: parent.left; right: buttons.left; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter } key: "General/decoration_title" }
            Row {
                id: buttons
                anchors { right: parent.right; rightMargin: -16; verticalCenter: parent.verticalCenter }

                GlyphButton { id: galleryButton; width: Theme.touch; height: Theme.touch; glyph: "photo_library" }
                GlyphButton { id: tutorialButton; width: Theme.touch; height: Theme.touch; glyph: "help" }
                GlyphButton { id: settingsButton; width: Theme.touch; height: Theme.touch; glyph: "settings" }
            }
        }
        TaskWorldArea { id: worldView; anchors.horizontalCenter: parent.horizontalCenter; width: parent.width - 20 }
        Heading { key: "General/decoration_tasks_title" }
        TaskList { id: taskListView; width: parent.width }
    }
    Rectangle { id: transitionOverlay; anchors.fill: parent; visible: false; opacity: 0; color: Theme.skyTop; readonly property bool solid: true }
}
