import Kit

// How pick-a-prize is played.
DialogFrame {
    titleKey: "General/pick_prize_tutorial_title"
    ribbonColor: Theme.magic

    component HelpRow: Row {
        property string glyph
        property alias key: line.key

        width: parent.width
        spacing: Theme.gap

        Glyph { anchors.verticalCenter: parent.verticalCenter; text: parent.glyph; size: 100; color: Theme.magic }
        Body { id: line; anchors.verticalCenter: parent.verticalCenter; width: parent.width - 124; horizontalAlignment: Text.AlignLeft }
    }

    Script { name: "PickPrizeTutorialDialog" }
    HelpRow { glyph: "style"; key: "General/pick_prize_tutorial_pick" }
    HelpRow { glyph: "local_fire_department"; key: "General/pick_prize_tutorial_asteroid" }
    HelpRow { glyph: "auto_awesome"; key: "General/pick_prize_tutorial_collect" }
    PrimaryButton { id: okButton; anchors.horizontalCenter: parent.horizontalCenter; key: "General/ok" }
}
