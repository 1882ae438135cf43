import Kit

// Explains the weekly leagues: points for wins and daily challenges, thirty rivals, the zones that go up and down.
// Its script is a `LeagueTutorialDialog`.
DialogFrame {
    titleKey: "General/leagues_tutorial_title"
    ribbonColor: Theme.gold

    Script { name: "LeagueTutorialDialog" }
    Row {
        spacing: Theme.gap

        Icon { size: 150; source: "UI/Leagues/Badges/Beginner1" }
        Icon { size: 150; source: "UI/Leagues/Badges/Pro2" }
        Icon { size: 150; source: "UI/Leagues/Badges/Champion" }
    }
    Column {
        width: parent.width
        spacing: Theme.gap

        Point { glyph: "emoji_events"; key: "General/leagues_tutorial_points" }
        Point { glyph: "groups"; key: "General/leagues_tutorial_rivals" }
        Point { glyph: "keyboard_double_arrow_up"; key: "General/leagues_tutorial_zones" }
    }
    PrimaryButton { id: gotItButton; key: "General/leagues_tutorial_button" }

    component Point: Item {
        property alias glyph: icon.text
        property alias key: text.key

        width: parent.width
        height: Math.max(icon.height, text.implicitHeight)

        Glyph { id: icon; size: 72; color: Theme.warm }
        Body { id: text; anchors { left: icon.right; leftMargin: Theme.gap; right: parent.right } width: undefined; horizontalAlignment: Text.AlignLeft; size: 40 }
    }
}
