import Kit

// The one page that introduces teams: playing together, helping each other, and team events. Its script is a
// `TeamsTutorialDialog`.
DialogFrame {
    titleKey: "General/teamscreens_tutorial_title"
    ribbonColor: Theme.magic

    Script { name: "TeamsTutorialDialog" }
    Icon { size: 220; emoji: "👥" }
    Column {
        width: parent.width
        spacing: Theme.gap

        Point { glyph: "forum"; key: "General/teamscreens_tutorial_together" }
        Point { glyph: "volunteer_activism"; key: "General/teamscreens_tutorial_help" }
        Point { glyph: "redeem"; key: "General/teamscreens_tutorial_events" }
    }
    PrimaryButton { id: okayButton; key: "General/teamscreens_tutorial_button" }

    component Point: Item {
        property alias glyph: icon.text
        property alias key: text.key

        width: parent.width
        height: Math.max(icon.height, text.implicitHeight)

        Glyph { id: icon; size: 72; color: Theme.magic }
        Body { id: text; anchors { left: icon.right; leftMargin: Theme.gap; right: parent.right } width: undefined; horizontalAlignment: Text.AlignLeft; size: 40 }
    }
}
