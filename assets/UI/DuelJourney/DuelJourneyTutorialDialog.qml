import Kit

// The rules of the journey.
DialogFrame {
    titleKey: "General/dj_tutorial_title"

    Script { name: "DuelJourneyTutorialDialog" }
    Rule { emoji: "🪜"; key: "General/dj_tutorial_levels" }
    Rule { emoji: "💔"; key: "General/dj_tutorial_hearts" }
    Rule { emoji: "💎"; key: "General/dj_tutorial_revive" }
    Rule { emoji: "👑"; key: "General/dj_tutorial_boss" }

    component Rule: Item {
        property alias emoji: icon.emoji
        property alias key: text.key

        width: parent.width
        height: Math.max(120, text.implicitHeight + 20)

        Icon { id: icon; anchors.verticalCenter: parent.verticalCenter; size: 100 }
        Label {
            id: text
            anchors { left: icon.right; leftMargin: Theme.gap; right: parent.right; verticalCenter: parent.verticalCenter }
            size: 40
            wrapMode: Text.Wrap
            fontSizeMode: Text.FixedSize
            elide: Text.ElideNone
        }
    }
}
