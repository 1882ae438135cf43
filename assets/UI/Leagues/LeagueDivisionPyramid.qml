import Kit

// The ladder of tiers as a pyramid, the lowest and widest at the bottom, with my league's badge above it and my
// marker on my tier. Its script is a `LeagueDivisionPyramidView`; a screen with an OK button hands it in.
Item {
    id: pyramid

    readonly property var tierIds: ["Beginner1", "Beginner2", "Beginner3", "Rookie1", "Rookie2", "Rookie3", "Pro1", "Pro2", "Pro3", "Genius", "Genius2", "Genius3", "Champion"]
    property Item okButtonCanvasGroup
    property real rowHeight: 150

    Script {
        name: "LeagueDivisionPyramidView"

        property Item leagueIcons: icons
        property Item tierItems: tiers
        property Item scrollCanvasGroup: scrollRect
        property Item okButtonCanvasGroup: pyramid.okButtonCanvasGroup
    }
    Item {
        id: icons
        anchors { horizontalCenter: parent.horizontalCenter; top: parent.top }
        width: 170
        height: 170

        Repeater { model: pyramid.tierIds; Icon { objectName: modelData; size: 170; source: "UI/Leagues/Badges/" + modelData; visible: false } }
    }
    ScrollView {
        id: scrollRect
        anchors { left: parent.left; right: parent.right; top: icons.bottom; topMargin: Theme.gap; bottom: parent.bottom }

        Item {
            id: tiers
            width: scrollRect.width
            height: pyramid.tierIds.length * pyramid.rowHeight

            Repeater {
                model: pyramid.tierIds

                LeagueTierListItem {
                    y: (pyramid.tierIds.length - 1 - index) * pyramid.rowHeight
                    tier: modelData
                    bandWidth: 440 + (pyramid.tierIds.length - 1 - index) * 30
                }
            }
        }
    }
}
